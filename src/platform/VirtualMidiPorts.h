#pragma once

#include "platform/MidiPorts.h"
#include <functional>
#include <vector>

/*  In-process MIDI ports, for tests and the simulated surface. A device registers named
    endpoints here; the system lists and opens them through the MidiPorts interface as it would
    real ports.

    - An output endpoint is a port the system can open and send to. Every message sent to an
      opened output reaches the endpoint's receiver at once, on the sender's thread, in order.
    - An input endpoint is a port the system can open with a juce::MidiInputCallback. Each
      message the device pushes is queued for every input opened on that endpoint and started,
      and reaches its callback later on the port's own delivery thread (never the message
      thread), in order; the callback's source argument is null. Nothing is delivered before
      start(), after stop(), or after the port is closed.

    Endpoints may appear and vanish at any time, from any thread. A vanished endpoint can no
    longer be opened; ports already opened on it stay valid objects, but what is sent to them
    goes nowhere and nothing pushed after it vanished reaches them (what was queued before still
    arrives). Names may repeat or be blank; the name lists are in registration order. All
    members are thread-safe.
*/
class VirtualMidiPorts final : public MidiPorts
{
public:
    using EndpointId = int;
    using Receiver = std::function<void (const juce::MidiMessage&)>;

    VirtualMidiPorts();
    ~VirtualMidiPorts() override;

    EndpointId addOutput (const juce::String& name, Receiver);
    EndpointId addInput (const juce::String& name);

    /** The endpoint vanishes. This returns once no call of its receiver is running any more, so
        don't call it while holding a lock that the receiver takes (calling it from within the
        receiver itself is fine). Unknown or vanished ids are ignored.
    */
    void remove (EndpointId);

    /** While set, opening the endpoint fails as a port in use by another program does. */
    void setRefusesToOpen (EndpointId, bool shouldRefuse);

    /** Queues a message for every started input opened on this input endpoint. Ignored for a
        vanished endpoint or an output endpoint.
    */
    void push (EndpointId, const juce::MidiMessage&);

    /** How many ports are open on the endpoint right now; 0 once it has vanished. */
    int getNumOpenPorts (EndpointId) const;

    juce::StringArray getOutputNames() override;
    juce::StringArray getInputNames() override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;
    std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback*) override;

private:
    class Endpoint;
    class OutputPort;
    class InputPort;

    EndpointId add (std::shared_ptr<Endpoint>);
    std::shared_ptr<Endpoint> find (EndpointId) const;
    std::shared_ptr<Endpoint> findByIndex (bool isOutput, int index) const;
    juce::StringArray getNames (bool isOutput) const;

    juce::CriticalSection lock;
    std::vector<std::shared_ptr<Endpoint>> endpoints;   // those present, in registration order
    EndpointId nextId = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirtualMidiPorts)
};
