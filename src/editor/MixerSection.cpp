#include "editor/MixerSection.h"
#include "model/SorvikTarsel.h"

namespace
{
    using Part = MixerSection::Part;

    constexpr auto noLabel = MixerSection::numParts;

    // A button of every strip: the control id of strip n (counted from 1) is idBeforeFirstStrip
    // + n; the label that shows its caption, if any; its bounds, x being the strip's column plus
    // xOffset.
    struct ButtonPart
    {
        int idBeforeFirstStrip;
        ControlKind kind;
        Part captionLabel;
        int xOffset, y, width, height;
    };

    constexpr ButtonPart buttonParts[MixerSection::numButtonParts]
    {
        { 90, ControlKind::knob,   MixerSection::knobLabel, 0,  54, 51, 25 },   // knob
        { 32, ControlKind::button, MixerSection::pushLabel, 0,  80, 51, 25 },   // push button
        {  0, ControlKind::button, noLabel,                 0, 160, 51, 25 },   // REC
        {  8, ControlKind::button, noLabel,                 0, 200, 51, 25 },   // SOLO
        { 16, ControlKind::button, noLabel,                 0, 240, 51, 25 },   // MUTE
        { 24, ControlKind::button, noLabel,                 0, 280, 51, 25 },   // SEL
        { 99, ControlKind::fader,  noLabel,                 5, 391, 42, 68 }    // fader
    };

    // A label of every strip: its bounds, with an x of its own for each strip.
    struct LabelPart
    {
        int x[MixerSection::numStrips];
        int y, width, height;
    };

    constexpr LabelPart labelParts[MixerSection::numLabelParts]
    {
        { { 24, 88, 152, 217, 281, 344, 408, 472 },  22, 51, 24 },   // knob label
        { { 24, 88, 152, 216, 280, 343, 408, 472 }, 112, 51, 24 },   // push label
        { { 24, 85, 151, 216, 280, 344, 408, 471 }, 320, 51, 24 }    // strip label
    };

    int getColumn (int strip)   { return 24 + 64 * strip; }

    // The order in which the children are created, which is their index among the section's
    // children: for each strip from firstStrip to lastStrip (counted from 1), the listed parts.
    struct ChildRun
    {
        int firstStrip, lastStrip;
        std::initializer_list<Part> parts;
    };

    const ChildRun childOrder[]
    {
        { 1, 1, { MixerSection::knob, MixerSection::pushButton, MixerSection::rec, MixerSection::fader } },
        { 1, 1, { MixerSection::knobLabel, MixerSection::pushLabel } },
        { 2, 7, { MixerSection::knobLabel } },
        { 2, 7, { MixerSection::pushLabel } },
        { 1, 7, { MixerSection::stripLabel } },
        { 2, 7, { MixerSection::fader } },
        { 8, 8, { MixerSection::knobLabel, MixerSection::pushLabel, MixerSection::stripLabel } },
        { 8, 8, { MixerSection::fader } },
        { 2, 8, { MixerSection::knob, MixerSection::pushButton } },
        { 1, 1, { MixerSection::solo, MixerSection::mute, MixerSection::select } },
        { 2, 8, { MixerSection::rec, MixerSection::solo, MixerSection::mute, MixerSection::select } }
    };
}

MixerSection::MixerSection()
{
    for (const auto& run : childOrder)
        for (int strip = run.firstStrip - 1; strip < run.lastStrip; ++strip)
            for (auto part : run.parts)
                addChild (part, strip);

    bindControls();
    setSize (600, 400);
}

void MixerSection::addChild (Part part, int strip)
{
    const auto number = juce::String (strip + 1);

    if (part < numButtonParts)
    {
        addButton (buttons[(size_t) part][(size_t) strip], part == knob ? "pan" + number : "new button",
                   buttonParts[part].captionLabel != noLabel);
        return;
    }

    // The knob and push labels get their text from the binding.
    addLabel (labels[(size_t) (part - knobLabel)][(size_t) strip], "new label",
              part == stripLabel ? juce::translate ("(" + number + ")") : juce::String());
}

void MixerSection::bindControls()
{
    const auto mapping = SorvikTarsel::getInstance()->getMapping();

    for (int part = 0; part < numButtonParts; ++part)
    {
        const auto& info = buttonParts[part];

        for (int strip = 0; strip < numStrips; ++strip)
        {
            auto& button = getButton ((Part) part, strip);

            if (info.captionLabel != noLabel)
                button.setLabel (&getLabel (info.captionLabel, strip));

            button.setKind (info.kind);
            button.setControl (mapping.getControlById (info.idBeforeFirstStrip + strip + 1));
        }
    }
}

void MixerSection::resized()
{
    for (int strip = 0; strip < numStrips; ++strip)
    {
        for (int part = 0; part < numButtonParts; ++part)
        {
            const auto& info = buttonParts[part];
            getButton ((Part) part, strip).setBounds (getColumn (strip) + info.xOffset, info.y, info.width, info.height);
        }

        for (int part = 0; part < numLabelParts; ++part)
        {
            const auto& info = labelParts[part];
            getLabel ((Part) (knobLabel + part), strip).setBounds (info.x[strip], info.y, info.width, info.height);
        }
    }
}
