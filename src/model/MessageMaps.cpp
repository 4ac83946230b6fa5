#include "model/MessageMaps.h"

void MessageMapEntry::setType (int typeCode) noexcept
{
    type = (juce::uint8) typeCode;
    status = (juce::uint8) ((typeCode << 4) | (status & 0x0f));
}

void MessageMapEntry::setChannel (int channel) noexcept
{
    status = (juce::uint8) ((status & 0xf0) | ((channel - 1) & 0x0f));
}

void MessageMapEntry::setData1 (int value) noexcept
{
    data1 = (juce::uint8) value;
}

//==============================================================================
constexpr MessageMap userMessageMapDefaults
{{
    {  9, 0x90, 0x00 },   //   1 REC 1
    {  9, 0x90, 0x01 },   //   2 REC 2
    {  9, 0x90, 0x02 },   //   3 REC 3
    {  9, 0x90, 0x03 },   //   4 REC 4
    {  9, 0x90, 0x04 },   //   5 REC 5
    {  9, 0x90, 0x05 },   //   6 REC 6
    {  9, 0x90, 0x06 },   //   7 REC 7
    {  9, 0x90, 0x07 },   //   8 REC 8
    {  9, 0x90, 0x08 },   //   9 SOLO 1
    {  9, 0x90, 0x09 },   //  10 SOLO 2
    {  9, 0x90, 0x0a },   //  11 SOLO 3
    {  9, 0x90, 0x0b },   //  12 SOLO 4
    {  9, 0x90, 0x0c },   //  13 SOLO 5
    {  9, 0x90, 0x0d },   //  14 SOLO 6
    {  9, 0x90, 0x0e },   //  15 SOLO 7
    {  9, 0x90, 0x0f },   //  16 SOLO 8
    {  9, 0x90, 0x10 },   //  17 MUTE 1
    {  9, 0x90, 0x11 },   //  18 MUTE 2
    {  9, 0x90, 0x12 },   //  19 MUTE 3
    {  9, 0x90, 0x13 },   //  20 MUTE 4
    {  9, 0x90, 0x14 },   //  21 MUTE 5
    {  9, 0x90, 0x15 },   //  22 MUTE 6
    {  9, 0x90, 0x16 },   //  23 MUTE 7
    {  9, 0x90, 0x17 },   //  24 MUTE 8
    {  9, 0x90, 0x18 },   //  25 SEL 1
    {  9, 0x90, 0x19 },   //  26 SEL 2
    {  9, 0x90, 0x1a },   //  27 SEL 3
    {  9, 0x90, 0x1b },   //  28 SEL 4
    {  9, 0x90, 0x1c },   //  29 SEL 5
    {  9, 0x90, 0x1d },   //  30 SEL 6
    {  9, 0x90, 0x1e },   //  31 SEL 7
    {  9, 0x90, 0x1f },   //  32 SEL 8
    {  9, 0x90, 0x20 },   //  33 knob push 1
    {  9, 0x90, 0x21 },   //  34 knob push 2
    {  9, 0x90, 0x22 },   //  35 knob push 3
    {  9, 0x90, 0x23 },   //  36 knob push 4
    {  9, 0x90, 0x24 },   //  37 knob push 5
    {  9, 0x90, 0x25 },   //  38 knob push 6
    {  9, 0x90, 0x26 },   //  39 knob push 7
    {  9, 0x90, 0x27 },   //  40 knob push 8
    {  9, 0xb0, 0x00 },   //  41 REC.1
    {  9, 0x90, 0x32 },   //  42 Flip
    {  9, 0x90, 0x30 },   //  43 1<
    {  9, 0x90, 0x31 },   //  44 >1
    {  9, 0x90, 0x2e },   //  45 <<8
    {  9, 0x90, 0x2f },   //  46 8>>
    {  9, 0x90, 0x34 },   //  47 Name/Value
    {  9, 0x90, 0x35 },   //  48 SMPTE/Beats
    {  9, 0xb0, 0x00 },   //  49 REC.1
    {  9, 0xb0, 0x00 },   //  50 REC.1
    {  9, 0xb0, 0x00 },   //  51 REC.1
    {  9, 0x90, 0x00 },   //  52 REC.1
    {  9, 0x90, 0x36 },   //  53 F1
    {  9, 0x90, 0x37 },   //  54 F2
    {  9, 0x90, 0x38 },   //  55 F3
    {  9, 0x90, 0x39 },   //  56 F4
    {  9, 0x90, 0x3a },   //  57 F5
    {  9, 0x90, 0x3b },   //  58 F6
    {  9, 0x90, 0x3c },   //  59 F7
    {  9, 0x90, 0x3d },   //  60 F8
    {  9, 0x90, 0x28 },   //  61 Page<<
    {  9, 0x90, 0x29 },   //  62 Page>>
    {  9, 0x90, 0x2a },   //  63 Pan
    {  9, 0x90, 0x2b },   //  64 Ins
    {  9, 0x90, 0x2c },   //  65 EQ
    {  9, 0x90, 0x2d },   //  66 FX-Send
    {  9, 0x90, 0x4a },   //  67 Read
    {  9, 0x90, 0x4b },   //  68 Write
    {  9, 0x90, 0x4c },   //  69 Sends
    {  9, 0x90, 0x4d },   //  70 Project
    {  9, 0x90, 0x4e },   //  71 Mixer
    {  9, 0x90, 0x4f },   //  72 Motors
    {  9, 0x90, 0x50 },   //  73 VSTi
    {  9, 0x90, 0x51 },   //  74 Master
    {  9, 0x90, 0x53 },   //  75 Shift
    {  9, 0x90, 0x5b },   //  76 Rewind
    {  9, 0x90, 0x56 },   //  77 Loop
    {  9, 0x90, 0x5c },   //  78 FastFwd
    {  9, 0x90, 0x58 },   //  79 Prev
    {  9, 0x90, 0x59 },   //  80 Add
    {  9, 0x90, 0x5a },   //  81 Next
    {  9, 0x90, 0x5f },   //  82 Record
    {  9, 0x90, 0x5e },   //  83 Play
    {  9, 0x90, 0x5d },   //  84 Stop
    {  9, 0x90, 0x65 },   //  85 Scrub
    {  9, 0x90, 0x60 },   //  86 Up
    {  9, 0x90, 0x62 },   //  87 Left
    {  9, 0x90, 0x64 },   //  88 Zoom
    {  9, 0x90, 0x63 },   //  89 Right
    {  9, 0x90, 0x61 },   //  90 Down
    { 11, 0xb0, 0x10 },   //  91 knob 1
    { 11, 0xb0, 0x11 },   //  92 knob 2
    { 11, 0xb0, 0x12 },   //  93 knob 3
    { 11, 0xb0, 0x13 },   //  94 knob 4
    { 11, 0xb0, 0x14 },   //  95 knob 5
    { 11, 0xb0, 0x15 },   //  96 knob 6
    { 11, 0xb0, 0x16 },   //  97 knob 7
    { 11, 0xb0, 0x17 },   //  98 knob 8
    { 11, 0xb0, 0x3c },   //  99 jog wheel
    { 14, 0xe0, 0x00 },   // 100 fader 1
    { 14, 0xe1, 0x00 },   // 101 fader 2
    { 14, 0xe2, 0x00 },   // 102 fader 3
    { 14, 0xe3, 0x00 },   // 103 fader 4
    { 14, 0xe4, 0x00 },   // 104 fader 5
    { 14, 0xe5, 0x00 },   // 105 fader 6
    { 14, 0xe6, 0x00 },   // 106 fader 7
    { 14, 0xe7, 0x00 },   // 107 fader 8
    { 14, 0xe8, 0x00 },   // 108 master fader
}};

constexpr MessageMap logicMessageMap
{{
    {  9, 0x90, 0x00 },   //   1 REC 1
    {  9, 0x90, 0x01 },   //   2 REC 2
    {  9, 0x90, 0x02 },   //   3 REC 3
    {  9, 0x90, 0x03 },   //   4 REC 4
    {  9, 0x90, 0x04 },   //   5 REC 5
    {  9, 0x90, 0x05 },   //   6 REC 6
    {  9, 0x90, 0x06 },   //   7 REC 7
    {  9, 0x90, 0x07 },   //   8 REC 8
    {  9, 0x90, 0x08 },   //   9 SOLO 1
    {  9, 0x90, 0x09 },   //  10 SOLO 2
    {  9, 0x90, 0x0a },   //  11 SOLO 3
    {  9, 0x90, 0x0b },   //  12 SOLO 4
    {  9, 0x90, 0x0c },   //  13 SOLO 5
    {  9, 0x90, 0x0d },   //  14 SOLO 6
    {  9, 0x90, 0x0e },   //  15 SOLO 7
    {  9, 0x90, 0x0f },   //  16 SOLO 8
    {  9, 0x90, 0x10 },   //  17 MUTE 1
    {  9, 0x90, 0x11 },   //  18 MUTE 2
    {  9, 0x90, 0x12 },   //  19 MUTE 3
    {  9, 0x90, 0x13 },   //  20 MUTE 4
    {  9, 0x90, 0x14 },   //  21 MUTE 5
    {  9, 0x90, 0x15 },   //  22 MUTE 6
    {  9, 0x90, 0x16 },   //  23 MUTE 7
    {  9, 0x90, 0x17 },   //  24 MUTE 8
    {  9, 0x90, 0x18 },   //  25 SEL 1
    {  9, 0x90, 0x19 },   //  26 SEL 2
    {  9, 0x90, 0x1a },   //  27 SEL 3
    {  9, 0x90, 0x1b },   //  28 SEL 4
    {  9, 0x90, 0x1c },   //  29 SEL 5
    {  9, 0x90, 0x1d },   //  30 SEL 6
    {  9, 0x90, 0x1e },   //  31 SEL 7
    {  9, 0x90, 0x1f },   //  32 SEL 8
    {  9, 0x90, 0x20 },   //  33 knob push 1
    {  9, 0x90, 0x21 },   //  34 knob push 2
    {  9, 0x90, 0x22 },   //  35 knob push 3
    {  9, 0x90, 0x23 },   //  36 knob push 4
    {  9, 0x90, 0x24 },   //  37 knob push 5
    {  9, 0x90, 0x25 },   //  38 knob push 6
    {  9, 0x90, 0x26 },   //  39 knob push 7
    {  9, 0x90, 0x27 },   //  40 knob push 8
    {  9, 0x00, 0x00 },   //  41 REC.1
    {  9, 0x90, 0x32 },   //  42 Flip
    {  9, 0x90, 0x30 },   //  43 1<
    {  9, 0x90, 0x31 },   //  44 >1
    {  9, 0x90, 0x2e },   //  45 <<8
    {  9, 0x90, 0x2f },   //  46 8>>
    {  9, 0x90, 0x34 },   //  47 Name/ Value
    {  9, 0x90, 0x35 },   //  48 SMPTE /Beats
    {  9, 0x90, 0x47 },   //  49 Option
    {  9, 0x90, 0x33 },   //  50 Global View
    {  9, 0x90, 0x49 },   //  51 Cmd/Alt
    {  9, 0x90, 0x46 },   //  52 Shift
    {  9, 0x90, 0x36 },   //  53 F1
    {  9, 0x90, 0x37 },   //  54 F2
    {  9, 0x90, 0x38 },   //  55 F3
    {  9, 0x90, 0x39 },   //  56 F4
    {  9, 0x90, 0x3a },   //  57 F5
    {  9, 0x90, 0x3b },   //  58 F6
    {  9, 0x90, 0x3c },   //  59 F7
    {  9, 0x90, 0x3d },   //  60 F8
    {  9, 0x90, 0x28 },   //  61 Track
    {  9, 0x90, 0x2a },   //  62 Pan/ Surround
    {  9, 0x90, 0x2c },   //  63 EQ
    {  9, 0x90, 0x29 },   //  64 Send
    {  9, 0x90, 0x2b },   //  65 Plug-in
    {  9, 0x90, 0x2d },   //  66 Inst.
    {  9, 0x90, 0x4f },   //  67 Group
    {  9, 0x90, 0x4a },   //  68 Read /Off
    {  9, 0x90, 0x4b },   //  69 Write
    {  9, 0x90, 0x4d },   //  70 Touch
    {  9, 0x90, 0x4e },   //  71 Latch
    {  9, 0x90, 0x4c },   //  72 Trim
    {  9, 0x90, 0x54 },   //  73 Marker
    {  9, 0x90, 0x55 },   //  74 Nudge
    {  9, 0x90, 0x59 },   //  75 Click
    {  9, 0x90, 0x5b },   //  76 Rewind
    {  9, 0x90, 0x56 },   //  77 Cycle
    {  9, 0x90, 0x5c },   //  78 FastFwd
    {  9, 0x90, 0x57 },   //  79 Drop
    {  9, 0x90, 0x58 },   //  80 Replace
    {  9, 0x90, 0x5a },   //  81 Solo
    {  9, 0x90, 0x5f },   //  82 Record
    {  9, 0x90, 0x5e },   //  83 Play
    {  9, 0x90, 0x5d },   //  84 Stop
    {  9, 0x90, 0x65 },   //  85 Scrub
    {  9, 0x90, 0x60 },   //  86 Up
    {  9, 0x90, 0x62 },   //  87 Left
    {  9, 0x90, 0x64 },   //  88 Zoom
    {  9, 0x90, 0x63 },   //  89 Right
    {  9, 0x90, 0x61 },   //  90 Down
    { 11, 0xb0, 0x10 },   //  91 knob 1
    { 11, 0xb0, 0x11 },   //  92 knob 2
    { 11, 0xb0, 0x12 },   //  93 knob 3
    { 11, 0xb0, 0x13 },   //  94 knob 4
    { 11, 0xb0, 0x14 },   //  95 knob 5
    { 11, 0xb0, 0x15 },   //  96 knob 6
    { 11, 0xb0, 0x16 },   //  97 knob 7
    { 11, 0xb0, 0x17 },   //  98 knob 8
    { 11, 0xb0, 0x3c },   //  99 jog wheel
    { 14, 0xe0, 0x00 },   // 100 fader 1
    { 14, 0xe1, 0x00 },   // 101 fader 2
    { 14, 0xe2, 0x00 },   // 102 fader 3
    { 14, 0xe3, 0x00 },   // 103 fader 4
    { 14, 0xe4, 0x00 },   // 104 fader 5
    { 14, 0xe5, 0x00 },   // 105 fader 6
    { 14, 0xe6, 0x00 },   // 106 fader 7
    { 14, 0xe7, 0x00 },   // 107 fader 8
    { 14, 0xe8, 0x00 },   // 108 master fader
}};

constexpr MessageMap huiMessageMap
{{
    {  9, 0x90, 0x00 },   //   1 REC 1
    {  9, 0x90, 0x00 },   //   2 REC 2
    {  9, 0x90, 0x00 },   //   3 REC 3
    {  9, 0x90, 0x00 },   //   4 REC 4
    {  9, 0x90, 0x00 },   //   5 REC 5
    {  9, 0x90, 0x00 },   //   6 REC 6
    {  9, 0x90, 0x00 },   //   7 REC 7
    {  9, 0x90, 0x00 },   //   8 REC 8
    {  9, 0x90, 0x00 },   //   9 SOLO 1
    {  9, 0x90, 0x00 },   //  10 SOLO 2
    {  9, 0x90, 0x00 },   //  11 SOLO 3
    {  9, 0x90, 0x00 },   //  12 SOLO 4
    {  9, 0x90, 0x00 },   //  13 SOLO 5
    {  9, 0x90, 0x00 },   //  14 SOLO 6
    {  9, 0x90, 0x00 },   //  15 SOLO 7
    {  9, 0x90, 0x00 },   //  16 SOLO 8
    {  9, 0x90, 0x00 },   //  17 MUTE 1
    {  9, 0x90, 0x00 },   //  18 MUTE 2
    {  9, 0x90, 0x00 },   //  19 MUTE 3
    {  9, 0x90, 0x00 },   //  20 MUTE 4
    {  9, 0x90, 0x00 },   //  21 MUTE 5
    {  9, 0x90, 0x00 },   //  22 MUTE 6
    {  9, 0x90, 0x00 },   //  23 MUTE 7
    {  9, 0x90, 0x00 },   //  24 MUTE 8
    {  9, 0x90, 0x00 },   //  25 SEL 1
    {  9, 0x90, 0x00 },   //  26 SEL 2
    {  9, 0x90, 0x00 },   //  27 SEL 3
    {  9, 0x90, 0x00 },   //  28 SEL 4
    {  9, 0x90, 0x00 },   //  29 SEL 5
    {  9, 0x90, 0x00 },   //  30 SEL 6
    {  9, 0x90, 0x00 },   //  31 SEL 7
    {  9, 0x90, 0x00 },   //  32 SEL 8
    {  9, 0x90, 0x00 },   //  33 knob push 1
    {  9, 0x90, 0x00 },   //  34 knob push 2
    {  9, 0x90, 0x00 },   //  35 knob push 3
    {  9, 0x90, 0x00 },   //  36 knob push 4
    {  9, 0x90, 0x00 },   //  37 knob push 5
    {  9, 0x90, 0x00 },   //  38 knob push 6
    {  9, 0x90, 0x00 },   //  39 knob push 7
    {  9, 0x90, 0x00 },   //  40 knob push 8
    {  9, 0x90, 0x00 },   //  41 control section
    {  9, 0x90, 0x00 },   //  42 control section
    {  9, 0x90, 0x00 },   //  43 control section
    {  9, 0x90, 0x00 },   //  44 control section
    {  9, 0x90, 0x00 },   //  45 control section
    {  9, 0x90, 0x00 },   //  46 control section
    {  9, 0x90, 0x00 },   //  47 control section
    {  9, 0x90, 0x00 },   //  48 control section
    {  9, 0x90, 0x00 },   //  49 control section
    {  9, 0x90, 0x00 },   //  50 control section
    {  9, 0x90, 0x00 },   //  51 control section
    {  9, 0x90, 0x00 },   //  52 control section
    {  9, 0x90, 0x00 },   //  53 control section
    {  9, 0x90, 0x00 },   //  54 control section
    {  0, 0x00, 0x00 },   //  55 control section
    {  0, 0x00, 0x00 },   //  56 control section
    {  0, 0x00, 0x00 },   //  57 control section
    {  0, 0x00, 0x00 },   //  58 control section
    {  0, 0x00, 0x00 },   //  59 control section
    {  0, 0x00, 0x00 },   //  60 control section
    {  0, 0x00, 0x00 },   //  61 control section
    {  0, 0x00, 0x00 },   //  62 control section
    {  0, 0x00, 0x00 },   //  63 control section
    {  0, 0x00, 0x00 },   //  64 control section
    {  0, 0x00, 0x00 },   //  65 control section
    {  0, 0x00, 0x00 },   //  66 control section
    {  0, 0x00, 0x00 },   //  67 control section
    {  0, 0x00, 0x00 },   //  68 control section
    {  0, 0x00, 0x00 },   //  69 control section
    {  0, 0x00, 0x00 },   //  70 control section
    {  0, 0x00, 0x00 },   //  71 control section
    {  0, 0x00, 0x00 },   //  72 control section
    {  0, 0x00, 0x00 },   //  73 control section
    {  0, 0x00, 0x00 },   //  74 control section
    {  0, 0x00, 0x00 },   //  75 control section
    {  0, 0x00, 0x00 },   //  76 control section
    {  0, 0x00, 0x00 },   //  77 control section
    {  0, 0x00, 0x00 },   //  78 control section
    {  0, 0x00, 0x00 },   //  79 control section
    {  0, 0x00, 0x00 },   //  80 control section
    {  0, 0x00, 0x00 },   //  81 control section
    {  0, 0x00, 0x00 },   //  82 control section
    {  0, 0x00, 0x00 },   //  83 control section
    {  0, 0x00, 0x00 },   //  84 control section
    {  0, 0x00, 0x00 },   //  85 control section
    {  0, 0x00, 0x00 },   //  86 control section
    {  0, 0x00, 0x00 },   //  87 control section
    {  0, 0x00, 0x00 },   //  88 control section
    {  0, 0x00, 0x00 },   //  89 control section
    {  0, 0x00, 0x00 },   //  90 control section
    {  0, 0x00, 0x00 },   //  91 knob 1
    {  0, 0x00, 0x00 },   //  92 knob 2
    {  0, 0x00, 0x00 },   //  93 knob 3
    {  0, 0x00, 0x00 },   //  94 knob 4
    {  0, 0x00, 0x00 },   //  95 knob 5
    {  0, 0x00, 0x00 },   //  96 knob 6
    {  0, 0x00, 0x00 },   //  97 knob 7
    {  0, 0x00, 0x00 },   //  98 knob 8
    {  0, 0x00, 0x00 },   //  99 jog wheel
    {  0, 0x00, 0x00 },   // 100 fader 1
    {  0, 0x00, 0x00 },   // 101 fader 2
    {  0, 0x00, 0x00 },   // 102 fader 3
    {  0, 0x00, 0x00 },   // 103 fader 4
    {  0, 0x00, 0x00 },   // 104 fader 5
    {  0, 0x00, 0x00 },   // 105 fader 6
    {  0, 0x00, 0x00 },   // 106 fader 7
    {  0, 0x00, 0x00 },   // 107 fader 8
    {  0, 0x00, 0x00 },   // 108 master fader
}};

//==============================================================================
namespace
{
    MessageMap writableMcpMessageMap  = userMessageMapDefaults;
    MessageMap writableUserMessageMap = userMessageMapDefaults;

    const MessageMap* const messageMaps[ControlMode::numOfferedModes]
    {
        &writableMcpMessageMap, &logicMessageMap, &huiMessageMap, &writableUserMessageMap
    };
}

const MessageMap& mcpMessageMap  = writableMcpMessageMap;
const MessageMap& userMessageMap = writableUserMessageMap;

const MessageMap& getMessageMap (ControlMode mode) noexcept
{
    return *messageMaps[mode.isOffered() ? (int) mode : (int) ControlMode::mackie];
}

const MessageMapEntry* findMapRow (ControlMode mode, int controlId) noexcept
{
    const auto row = controlIdToIndex (controlId);
    return row >= 0 ? &getMessageMap (mode)[(size_t) row] : nullptr;
}

int getMapChannel (ControlMode mode, int controlId) noexcept
{
    const auto* row = findMapRow (mode, controlId);
    return row != nullptr ? row->getChannel() : 1;
}

int getMapMessageType (ControlMode mode, int controlId) noexcept
{
    const auto* row = findMapRow (mode, controlId);
    return row != nullptr ? row->type : 0;
}

int getMapData1 (ControlMode mode, int controlId) noexcept
{
    const auto* row = findMapRow (mode, controlId);
    return row != nullptr ? row->data1 : 0;
}

int getButtonData1 (ControlMode mode, int position) noexcept
{
    if (isInRange (position, 0, 39))
        return position;

    return isInRange (position, 0, numControls - 1) ? getMapData1 (mode, position + 1) : 0;
}

MessageMapEntry* findUserMapRow (int controlId) noexcept
{
    const auto row = controlIdToIndex (controlId);
    return row >= 0 ? &writableUserMessageMap[(size_t) row] : nullptr;
}

void resetWritableMessageMaps() noexcept
{
    writableUserMessageMap = userMessageMapDefaults;
    resetMcpMessageMap();
}

void resetMcpMessageMap() noexcept
{
    writableMcpMessageMap = userMessageMapDefaults;
}
