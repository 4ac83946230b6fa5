#pragma once

#include "platform/VirtualMidiPorts.h"
#include "support/MappingStreamDecoder.h"
#include "support/ScheduledActionThread.h"
#include "support/UpgradeFrameDecoder.h"
#include <map>

/*  A Sorvik Lumetra unit on virtual MIDI ports, for end-to-end tests of the mapping send and the
    firmware upgrade.

    Normal mode. The unit shows up on the given VirtualMidiPorts as an output and an input of its
    name ("Sorvik Lumetra", or e.g. "Sorvik Lumetra Side" for an extender); make those ports the
    system's with ScopedMidiPortsReplacement. Everything sent to the output is kept with its
    arrival time (getReceivedMessages) and decoded as mapping streams (MappingStreamDecoder):
    after the end note, getLastMapping() holds the mode code, family id and every control's
    channel, device type code and value, and an error text when the stream was broken. The
    output receives on the sender's thread, so a mapping sent synchronously is decoded by the
    time the send returns; waitForMappings() is there for senders on other threads.

    Entering upgrade mode. The enter-upgrade-mode SysEx (F0 1D 03 F/128 F%128 00 7F 7F F7, or
    the 8-byte form F0 1D 03 .. .. 55 7F F7) on the normal output records its family id and cuts
    short a mapping stream under way. The normal ports then vanish and, after that, an output and
    an input named "Brenmark firmware upgrade" appear; both happen on the unit's own thread
    after the delays of setModeSwitchDelays (none by default), so wait with waitForMode(). A
    repeat of the SysEx sent at once may arrive before the normal ports vanish; it is then
    recorded too, but only the first one switches. Set a vanish delay to be sure to see repeats.

    Upgrade mode. Every byte arrives as a note-on 9F hi lo and frames are rebuilt by
    UpgradeFrameDecoder. Each accepted frame is listed by getFramesReceived() ("connect",
    "erase 70", "packet 0", "packet 1", ..., "reset") and answered on the upgrade-mode input,
    from the unit's own thread, with the SysEx F0 code F7 whose second byte is the code: 7F
    after connect, 00 after erase, 01 after each data packet, 02 after reset. A connect starts a
    fresh session (no erase, no image); an erase is accepted after a connect and keeps its
    argument; data packets are accepted after an erase when their counters run 0, 1, 2, ... and
    their data is appended to the image (whole packets: the last one's padding included); a reset
    is accepted at any time, is answered, and then the unit returns to normal mode (upgrade
    ports vanish, normal ports appear, after the same delays). A frame with a bad checksum, an
    unknown command, a frame out of order or a wrong packet counter is recorded in getErrors()
    and not answered. Image, erase argument and frames stay readable after the reset.

    Fault switches: setAckFault() drops, delays or garbles the answer to a frame;
    vanishAfterPacket() makes the unit disappear (no ports, no answers) once that packet has
    arrived; setRefusesToOpen() makes its ports, present and future, fail to open; vanish()
    unplugs it at once.

    All members are thread-safe. The waits block the calling thread and do not run the message
    loop. Don't call members from a MIDI input callback of the system under test.
*/
class SimulatedSurface final
{
public:
    static constexpr const char* upgradePortName = "Brenmark firmware upgrade";

    enum class Mode
    {
        normal,     // the normal ports are present
        switching,  // between modes: some or no ports present
        upgrade,    // the upgrade-mode ports are present
        gone        // vanished: no ports, no answers
    };

    enum class Frame { connect, erase, packet, reset };

    struct AckFault
    {
        enum class Kind { none, drop, delay, garble };

        Kind kind = Kind::none;
        int delayMilliseconds = 0;
        int code = 0;

        static AckFault drop()                      { return { Kind::drop, 0, 0 }; }
        static AckFault delay (int milliseconds)    { return { Kind::delay, milliseconds, 0 }; }
        static AckFault garble (int code = 0x03)    { return { Kind::garble, 0, code }; }
    };

    struct ReceivedMessage
    {
        juce::MidiMessage message;
        double receivedAtMilliseconds = 0;   // on the juce::Time::getMillisecondCounterHiRes() clock
    };

    using Mapping = MappingStreamDecoder::Mapping;

    SimulatedSurface (VirtualMidiPorts&, const juce::String& name = "Sorvik Lumetra");
    ~SimulatedSurface();

    //==============================================================================
    const juce::String& getName() const     { return name; }
    Mode getMode() const;
    bool waitForMode (Mode, int timeoutMilliseconds = 5000) const;

    /** How long after a mode change is triggered the old ports vanish, and how long after that
        the new ones appear.
    */
    void setModeSwitchDelays (int vanishMilliseconds, int appearMilliseconds);

    void setRefusesToOpen (bool shouldRefuse);
    void vanish();

    //==============================================================================
    /** Everything that reached the normal output, in order, with its arrival time. */
    juce::Array<ReceivedMessage> getReceivedMessages() const;

    /** How many mapping streams have ended (with the end note, or cut short), broken or not. */
    int getNumMappingsReceived() const;
    bool waitForMappings (int count = 1, int timeoutMilliseconds = 5000) const;
    Mapping getLastMapping() const;

    /** The family id of every enter-upgrade-mode SysEx received, in order. */
    juce::Array<int> getEnterUpgradeFamilyIds() const;

    //==============================================================================
    /** Applies the fault to the answer of that frame; for packets, to the one with that counter,
        or to every packet without a fault of its own when the counter is -1. AckFault() clears.
    */
    void setAckFault (Frame, AckFault, int packetCounter = -1);

    /** Once the packet with this counter has arrived, the unit vanishes without answering it. */
    void vanishAfterPacket (int packetCounter);

    juce::StringArray getFramesReceived() const;
    bool waitForFrames (int count, int timeoutMilliseconds = 5000) const;

    /** The argument of the last accepted erase of the session; -1 when there was none. */
    int getEraseArgument() const;

    /** The data of the session's accepted packets, 512 bytes each, in counter order. */
    juce::MemoryBlock getImage() const;

    /** The codes of the answers sent so far (garbled ones as sent), in order. */
    juce::Array<int> getAcksSent() const;

    /** Every fault noticed in what arrived: broken mapping streams, stray messages, bad frames. */
    juce::StringArray getErrors() const;

private:
    using EndpointId = VirtualMidiPorts::EndpointId;

    void handleNormalMessage (const juce::MidiMessage&);
    void handleUpgradeMessage (const juce::MidiMessage&);
    void handleMappingMessage (const juce::MidiMessage&);
    void handleCommand (int command, int argument);
    void handlePacket (int counter, const juce::MemoryBlock& data);
    void finishMapping (const Mapping&);
    void startSession();

    int answer (Frame, int code, int packetCounter = -1);
    void sendAck (int code);
    AckFault getFault (Frame, int packetCounter) const;

    void switchModes (bool toUpgrade, int afterMilliseconds);
    void addPorts (bool upgrade);
    void removePorts();
    template <typename Predicate> bool waitUntil (Predicate, int timeoutMilliseconds) const;
    void addError (const juce::String&);

    VirtualMidiPorts& ports;
    const juce::String name;

    juce::CriticalSection portChangeLock;   // taken around every change of the unit's ports
    juce::CriticalSection lock;             // guards the state below; never held around port calls
    juce::WaitableEvent changed;

    Mode mode = Mode::normal;
    EndpointId output = 0, input = 0;
    bool hasUpgradePorts = false;
    bool refusesToOpen = false;
    int vanishDelay = 0, appearDelay = 0;

    juce::Array<ReceivedMessage> received;
    MappingStreamDecoder mappingDecoder;
    int numMappings = 0;
    Mapping lastMapping;
    juce::Array<int> enterFamilyIds;

    UpgradeFrameDecoder frameDecoder;
    std::map<std::pair<Frame, int>, AckFault> faults;
    int vanishAfter = -1;
    bool connected = false, erased = false;
    int nextPacketCounter = 0, eraseArgument = -1;
    juce::MemoryBlock image;
    juce::StringArray frames;
    juce::Array<int> acksSent;
    juce::StringArray errors;

    ScheduledActionThread worker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimulatedSurface)
};
