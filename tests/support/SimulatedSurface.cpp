/*
 * Simulates a MIDI control unit on virtual ports. In normal mode it records messages and decodes
 * mapping streams. On an enter-upgrade SysEx it removes its ports and reappears under the upgrade
 * port name, where it decodes upgrade frames, keeps the written image and answers frames with a
 * one-byte SysEx acknowledgement. Messages arrive on the sender's thread, while acknowledgements
 * and port changes run later on the worker thread. State sits under lock, port creation and
 * removal under portChangeLock, which is taken before lock, and the changed event wakes the wait
 * methods.
 */
#include "support/SimulatedSurface.h"

namespace
{
    constexpr int connectCommand = 0x7f, eraseCommand = 0x00, resetCommand = 0x02;
    constexpr int connectedCode = 0x7f, erasedCode = 0x00, packetWrittenCode = 0x01, resetDoneCode = 0x02;

    bool isEnterUpgradeModeSysEx (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();
        const auto size = m.getRawDataSize();

        // Both accepted forms share the first three bytes; bytes 3 and 4 carry the family id, and
        // the two forms are told apart by a length of 8 or 9 with fixed bytes after.
        if (size < 8 || d[0] != 0xf0 || d[1] != 0x1d || d[2] != 0x03)
            return false;

        if (size == 9)
            return d[5] == 0x00 && d[6] == 0x7f && d[7] == 0x7f && d[8] == 0xf7;

        return size == 8 && d[5] == 0x55 && d[6] == 0x7f && d[7] == 0xf7;
    }

    juce::String hex (int byte)
    {
        // One byte as two hex digits: 10 becomes "0a".
        return juce::String::toHexString (byte).paddedLeft ('0', 2);
    }
}

SimulatedSurface::SimulatedSurface (VirtualMidiPorts& p, const juce::String& unitName)
    : ports (p), name (unitName)
{
    // addPorts acts only while switching, so the mode is set to that first; the unit then starts
    // in normal mode under its own name.
    mode = Mode::switching;
    addPorts (false);
}

SimulatedSurface::~SimulatedSurface()
{
    // The worker is stopped first so that no scheduled acknowledgement or port change runs against
    // a unit being destroyed; gone then turns late incoming messages into no-ops.
    worker.stop();

    {
        const juce::ScopedLock sl (lock);
        mode = Mode::gone;
    }

    removePorts();
}

//==============================================================================
SimulatedSurface::Mode SimulatedSurface::getMode() const
{
    const juce::ScopedLock sl (lock);
    return mode;
}

bool SimulatedSurface::waitForMode (Mode wanted, int timeoutMilliseconds) const
{
    return waitUntil ([&] { return mode == wanted; }, timeoutMilliseconds);
}

void SimulatedSurface::setModeSwitchDelays (int vanishMilliseconds, int appearMilliseconds)
{
    const juce::ScopedLock sl (lock);
    vanishDelay = vanishMilliseconds;
    appearDelay = appearMilliseconds;
}

void SimulatedSurface::setRefusesToOpen (bool shouldRefuse)
{
    // Held while the port ids are read and the refusal applied, so a port change cannot swap the
    // ports in between; the stored flag makes later ports refuse as well.
    const juce::ScopedLock pl (portChangeLock);
    EndpointId out, in;

    {
        const juce::ScopedLock sl (lock);
        refusesToOpen = shouldRefuse;
        out = output;
        in = input;
    }

    ports.setRefusesToOpen (out, shouldRefuse);
    ports.setRefusesToOpen (in, shouldRefuse);
}

void SimulatedSurface::vanish()
{
    const juce::ScopedLock pl (portChangeLock);

    {
        const juce::ScopedLock sl (lock);
        // Marking the unit gone before removing its ports stops the message handlers, any pending
        // addPorts and any scheduled acknowledgement from acting.
        mode = Mode::gone;
    }

    removePorts();
}

//==============================================================================
juce::Array<SimulatedSurface::ReceivedMessage> SimulatedSurface::getReceivedMessages() const
{
    const juce::ScopedLock sl (lock);
    return received;
}

int SimulatedSurface::getNumMappingsReceived() const
{
    const juce::ScopedLock sl (lock);
    return numMappings;
}

bool SimulatedSurface::waitForMappings (int count, int timeoutMilliseconds) const
{
    return waitUntil ([&] { return numMappings >= count; }, timeoutMilliseconds);
}

SimulatedSurface::Mapping SimulatedSurface::getLastMapping() const
{
    const juce::ScopedLock sl (lock);
    return lastMapping;
}

juce::Array<int> SimulatedSurface::getEnterUpgradeFamilyIds() const
{
    const juce::ScopedLock sl (lock);
    return enterFamilyIds;
}

//==============================================================================
void SimulatedSurface::setAckFault (Frame frame, AckFault fault, int packetCounter)
{
    const juce::ScopedLock sl (lock);
    // Only packet faults are keyed by counter; a fault on any other frame is stored under -1 and
    // so applies to every frame of that kind.
    faults[{ frame, frame == Frame::packet ? packetCounter : -1 }] = fault;
}

void SimulatedSurface::vanishAfterPacket (int packetCounter)
{
    const juce::ScopedLock sl (lock);
    vanishAfter = packetCounter;
}

juce::StringArray SimulatedSurface::getFramesReceived() const
{
    const juce::ScopedLock sl (lock);
    return frames;
}

bool SimulatedSurface::waitForFrames (int count, int timeoutMilliseconds) const
{
    return waitUntil ([&] { return frames.size() >= count; }, timeoutMilliseconds);
}

int SimulatedSurface::getEraseArgument() const
{
    const juce::ScopedLock sl (lock);
    return eraseArgument;
}

juce::MemoryBlock SimulatedSurface::getImage() const
{
    const juce::ScopedLock sl (lock);
    return image;
}

juce::Array<int> SimulatedSurface::getAcksSent() const
{
    const juce::ScopedLock sl (lock);
    return acksSent;
}

juce::StringArray SimulatedSurface::getErrors() const
{
    const juce::ScopedLock sl (lock);
    return errors;
}

//==============================================================================
// Normal mode: runs on the sender's thread.
void SimulatedSurface::handleNormalMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);

    if (mode == Mode::gone)
        return;

    // Every message is recorded with its arrival time, even while the unit is switching; only in
    // normal mode is it decoded.
    received.add ({ message, juce::Time::getMillisecondCounterHiRes() });

    if (isEnterUpgradeModeSysEx (message))
    {
        const auto* data = message.getRawData();
        // Two 7-bit bytes make the id: 0x01 then 0x02 gives 130.
        enterFamilyIds.add ((data[3] << 7) | data[4]);

        if (mode == Mode::normal)
        {
            // A mapping stream interrupted by the switch is ended as it stands and counted like a
            // finished one.
            if (auto cut = mappingDecoder.cutShort())
                finishMapping (*cut);

            // removePorts takes portChangeLock before lock, so calling it here, with lock held,
            // would take the two in the other order; the worker thread makes the change instead.
            switchModes (true, 0);
        }
    }
    else if (mode == Mode::normal)
    {
        handleMappingMessage (message);
    }

    // Wakes any waitUntil caller to check its condition again.
    changed.signal();
}

void SimulatedSurface::handleMappingMessage (const juce::MidiMessage& message)
{
    switch (mappingDecoder.handle (message))
    {
        case MappingStreamDecoder::Outcome::endedStream:
            finishMapping (mappingDecoder.getLastMapping());
            break;

        case MappingStreamDecoder::Outcome::outsideStream:
            addError ("message outside a mapping stream: "
                      + juce::String::toHexString (message.getRawData(), message.getRawDataSize()));
            break;

        case MappingStreamDecoder::Outcome::partOfStream:
            break;
    }
}

void SimulatedSurface::finishMapping (const Mapping& mapping)
{
    ++numMappings;
    lastMapping = mapping;

    if (! mapping.isValid())
        addError ("mapping stream: " + mapping.error);
}

//==============================================================================
// Upgrade mode: runs on the sender's thread.
void SimulatedSurface::handleUpgradeMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);

    if (mode != Mode::upgrade)
        return;

    // A frame may span several messages; the decoder reports nothing until one is complete.
    auto result = frameDecoder.handle (message);

    switch (result.kind)
    {
        case UpgradeFrameDecoder::Result::Kind::commandBlock:   handleCommand (result.command, result.argument); break;
        case UpgradeFrameDecoder::Result::Kind::dataPacket:     handlePacket (result.argument, result.data); break;
        case UpgradeFrameDecoder::Result::Kind::error:          addError (result.error); break;
        // Nothing has changed, so there is no signal.
        case UpgradeFrameDecoder::Result::Kind::nothing:        return;
    }

    changed.signal();
}

void SimulatedSurface::handleCommand (int command, int argument)
{
    if (command == connectCommand)
    {
        // Each connect starts a fresh session, dropping any earlier erase, packet count and image.
        startSession();
        connected = true;
        frames.add ("connect");
        answer (Frame::connect, connectedCode);
    }
    else if (command == eraseCommand)
    {
        if (! connected)
        {
            addError ("erase before connect");
            return;
        }

        // Erasing clears the image and the packet counter again, so a second erase restarts the
        // upload from packet 0.
        startSession();
        connected = erased = true;
        eraseArgument = argument;
        frames.add ("erase " + hex (argument));
        answer (Frame::erase, erasedCode);
    }
    else if (command == resetCommand)
    {
        connected = erased = false;
        frames.add ("reset");
        // The mode switch is scheduled after the reset acknowledgement's delay; with no vanish
        // delay both are due together, and the acknowledgement, scheduled first, runs first.
        switchModes (false, answer (Frame::reset, resetDoneCode));
    }
    else
    {
        addError ("unknown command " + hex (command));
    }
}

void SimulatedSurface::handlePacket (int counter, const juce::MemoryBlock& data)
{
    if (! erased)
    {
        addError ("data packet " + juce::String (counter) + " before erase");
        return;
    }

    // Counters wrap at 256: after packets 0 to 255 the next one expected is 0 again.
    if (counter != (nextPacketCounter & 0xff))
    {
        addError ("data packet " + juce::String (counter) + ", expected " + juce::String (nextPacketCounter & 0xff));
        return;
    }

    ++nextPacketCounter;
    image.append (data.getData(), data.getSize());
    frames.add ("packet " + juce::String (counter));

    // A packet whose counter matches vanishAfter is stored but not acknowledged.
    if (counter != vanishAfter)
    {
        answer (Frame::packet, packetWrittenCode, counter);
        return;
    }

    mode = Mode::gone;
    // Deferred to the worker for the same reason as a mode switch: this runs with lock held, and
    // removePorts takes portChangeLock first.
    worker.schedule (0, [this] { removePorts(); });
}

void SimulatedSurface::startSession()
{
    connected = erased = false;
    eraseArgument = -1;
    nextPacketCounter = 0;
    image.reset();
}

//==============================================================================
// Schedules the answer to a frame, faults applied; returns its delay.
int SimulatedSurface::answer (Frame frame, int code, int packetCounter)
{
    // A fault can drop the acknowledgement, replace its code or delay it; a dropped one reports a
    // delay of 0.
    const auto fault = getFault (frame, packetCounter);

    if (fault.kind == AckFault::Kind::drop)
        return 0;

    const auto sent = fault.kind == AckFault::Kind::garble ? fault.code : code;
    const auto delay = fault.kind == AckFault::Kind::delay ? fault.delayMilliseconds : 0;
    worker.schedule (delay, [this, sent] { sendAck (sent); });
    return delay;
}

void SimulatedSurface::sendAck (int code)
{
    EndpointId target;

    {
        const juce::ScopedLock sl (lock);

        // Nothing is sent once the unit is gone, while it has normal-mode ports, or after its
        // ports have been removed.
        if (mode == Mode::gone || ! hasUpgradePorts || input == 0)
            return;

        target = input;
        acksSent.add (code);
    }

    // The acknowledgement is a SysEx whose only data byte is the code, pushed after the state lock
    // is released.
    const auto byte = (juce::uint8) code;
    ports.push (target, juce::MidiMessage::createSysExMessage (&byte, 1));
    changed.signal();
}

SimulatedSurface::AckFault SimulatedSurface::getFault (Frame frame, int packetCounter) const
{
    // A fault set for this exact packet counter wins over one stored under -1.
    for (const auto counter : { packetCounter, -1 })
    {
        const auto found = faults.find ({ frame, counter });

        if (found != faults.end())
            return found->second;
    }

    return {};
}

//==============================================================================
// Called with the state lock held; the port changes run on the unit's own thread.
void SimulatedSurface::switchModes (bool toUpgrade, int afterMilliseconds)
{
    // Until addPorts sets the new mode, incoming messages are only recorded, not decoded.
    mode = Mode::switching;
    worker.schedule (afterMilliseconds + vanishDelay, [this] { removePorts(); });
    worker.schedule (afterMilliseconds + vanishDelay + appearDelay, [this, toUpgrade] { addPorts (toUpgrade); });
}

void SimulatedSurface::addPorts (bool upgrade)
{
    const juce::ScopedLock pl (portChangeLock);
    bool refuses;

    {
        const juce::ScopedLock sl (lock);

        // A unit that vanished or is being destroyed while the switch was pending stays gone.
        if (mode != Mode::switching)
            return;

        refuses = refusesToOpen;
    }

    const auto portName = upgrade ? juce::String (upgradePortName) : name;
    // The output port's callback is where the unit receives: messages reach the normal or the
    // upgrade handler chosen when the port was made.
    const auto out = ports.addOutput (portName, [this, upgrade] (const juce::MidiMessage& m)
    {
        if (upgrade)
            handleUpgradeMessage (m);
        else
            handleNormalMessage (m);
    });
    const auto in = ports.addInput (portName);
    // New ports take the refusal last set with setRefusesToOpen.
    ports.setRefusesToOpen (out, refuses);
    ports.setRefusesToOpen (in, refuses);

    {
        const juce::ScopedLock sl (lock);
        output = out;
        input = in;
        hasUpgradePorts = upgrade;
        // A frame left half-decoded before the switch does not carry over to the new ports.
        frameDecoder.reset();
        mode = upgrade ? Mode::upgrade : Mode::normal;
    }

    changed.signal();
}

void SimulatedSurface::removePorts()
{
    const juce::ScopedLock pl (portChangeLock);
    EndpointId out, in;

    {
        const juce::ScopedLock sl (lock);
        // Clearing the ids first makes sendAck see an input of 0 and send nothing to removed
        // ports.
        out = std::exchange (output, 0);
        in = std::exchange (input, 0);
    }

    ports.remove (out);
    ports.remove (in);
    changed.signal();
}

//==============================================================================
template <typename Predicate>
bool SimulatedSurface::waitUntil (Predicate isDone, int timeoutMilliseconds) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    for (;;)
    {
        {
            const juce::ScopedLock sl (lock);

            if (isDone())
                return true;
        }

        const auto now = juce::Time::getMillisecondCounter();

        if (now >= end)
            return false;

        // Waits in steps of at most 5 ms and never past the deadline, checking the condition again
        // after each.
        changed.wait (juce::jmin (5, (int) (end - now)));
    }
}

void SimulatedSurface::addError (const juce::String& text)
{
    const juce::ScopedLock sl (lock);
    errors.add (text);
}
