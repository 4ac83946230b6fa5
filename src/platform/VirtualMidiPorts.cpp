/*
 * Simulates MIDI ports in memory. The ports object keeps a list of registered endpoints.
 * openOutput and openInput pick an endpoint by its position among those of the same direction and
 * wrap it in a port that shares ownership of it. Sending to an output port runs that endpoint's
 * receiver at once on the sender's thread. push on an input endpoint stamps the message with the
 * current time in seconds and queues it to each opened input port, whose thread passes it to its
 * MidiInputCallback. Removing an endpoint, or destroying the ports object, only marks endpoints as
 * vanished, so ports still open stay valid and fall silent.
 */
#include "platform/VirtualMidiPorts.h"
#include <deque>
#include <optional>

//==============================================================================
// One registered port. Its lock guards its presence, its open count and its list of opened
// inputs, and is held while the receiver runs. The ports object's lock is never held while
// taking an endpoint's lock.
class VirtualMidiPorts::Endpoint
{
public:
    Endpoint (const juce::String& portName, bool output, Receiver r)
        : name (portName), isOutput (output), receiver (std::move (r))
    {
    }

    // Each successful open adds one to the count, and the port's destructor removes it again
    // through portClosed.
    bool tryOpen()
    {
        const juce::ScopedLock sl (lock);

        if (! present || refusesToOpen)
            return false;

        ++numOpen;
        return true;
    }

    void portClosed()
    {
        const juce::ScopedLock sl (lock);
        --numOpen;
    }

    int getNumOpenPorts() const
    {
        const juce::ScopedLock sl (lock);
        // A vanished endpoint reports 0 even while ports opened on it still exist.
        return present ? numOpen : 0;
    }

    void setRefusesToOpen (bool shouldRefuse)
    {
        const juce::ScopedLock sl (lock);
        refusesToOpen = shouldRefuse;
    }

    void vanish()
    {
        const juce::ScopedLock sl (lock);
        present = false;
    }

    void receive (const juce::MidiMessage& message)
    {
        const juce::ScopedLock sl (lock);

        // The receiver runs under the endpoint lock, so calls from several sending threads run one
        // at a time, and none runs after vanish returns.
        if (present && receiver != nullptr)
            receiver (message);
    }

    void attach (InputPort& input)
    {
        const juce::ScopedLock sl (lock);
        // Raw pointers are kept here; each input port detaches in its destructor before it stops.
        inputs.add (&input);
    }

    void detach (InputPort& input)
    {
        const juce::ScopedLock sl (lock);
        inputs.removeFirstMatchingValue (&input);
    }

    void deliver (const juce::MidiMessage&);

    // add sets the id under the ports object's lock before the endpoint is put in the list.
    EndpointId id = 0;
    const juce::String name;
    const bool isOutput;

private:
    juce::CriticalSection lock;
    const Receiver receiver;
    juce::Array<InputPort*> inputs;
    int numOpen = 0;
    // present is cleared by vanish and never set again.
    bool present = true, refusesToOpen = false;
};

//==============================================================================
class VirtualMidiPorts::OutputPort final : public MidiOutputPort
{
public:
    explicit OutputPort (std::shared_ptr<Endpoint> e) : endpoint (std::move (e)) {}

    ~OutputPort() override
    {
        // This undoes the count that tryOpen added when the port was opened.
        endpoint->portClosed();
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // Delivery is synchronous on the caller's thread; after vanish, messages are dropped.
        endpoint->receive (message);
    }

    void sendBlockOfMessagesNow (const juce::MidiBuffer& buffer) override
    {
        // The buffer's sample positions are not used; each message is passed on at once, in buffer
        // order.
        for (const auto metadata : buffer)
            endpoint->receive (metadata.getMessage());
    }

private:
    const std::shared_ptr<Endpoint> endpoint;
};

//==============================================================================
// Queues what its endpoint delivers and hands it to the callback on its own thread.
class VirtualMidiPorts::InputPort final : public MidiInputPort,
                                          private juce::Thread
{
public:
    InputPort (std::shared_ptr<Endpoint> e, juce::MidiInputCallback& cb)
        : juce::Thread ("Virtual MIDI input"), endpoint (std::move (e)), callback (cb)
    {
        // The port attaches before its thread starts, but it queues nothing until start sets
        // running.
        endpoint->attach (*this);
        startThread();
    }

    ~InputPort() override
    {
        // Detaching first stops new enqueues. stop then empties the queue and waits for a callback
        // in progress, notify wakes the wait so the thread can exit, and only then is the open
        // count given back.
        endpoint->detach (*this);
        stop();
        signalThreadShouldExit();
        notify();
        stopThread (-1);
        endpoint->portClosed();
    }

    void start() override
    {
        running = true;
    }

    void stop() override
    {
        {
            const juce::ScopedLock sl (queueLock);
            running = false;
            // Emptying the queue means a port that is started again never receives messages from
            // before the stop.
            queue.clear();
        }

        // Waits for a delivery in progress, so that nothing reaches the callback after this.
        const juce::ScopedLock cl (callbackLock);
    }

    void enqueue (const juce::MidiMessage& message)
    {
        {
            const juce::ScopedLock sl (queueLock);

            // Messages that arrive while the port is stopped are dropped, not kept.
            if (! running)
                return;

            queue.push_back (message);
        }

        notify();
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            // The whole queue is drained before waiting. A notify that comes between the last
            // empty check and wait leaves the thread's event signalled, so that message is not
            // left waiting.
            while (auto message = nextMessage())
                deliver (*message);

            wait (-1);
        }
    }

    std::optional<juce::MidiMessage> nextMessage()
    {
        const juce::ScopedLock sl (queueLock);

        if (queue.empty())
            return {};

        // The message is copied out under queueLock and delivered without holding it, so enqueue
        // is never blocked by a slow callback.
        auto message = queue.front();
        queue.pop_front();
        return message;
    }

    void deliver (const juce::MidiMessage& message)
    {
        // stop clears running before taking callbackLock. A message taken from the queue just
        // before a stop therefore sees running false here and is dropped.
        const juce::ScopedLock cl (callbackLock);

        // There is no juce::MidiInput for these ports, so the source is null.
        if (running)
            callback.handleIncomingMidiMessage (nullptr, message);
    }

    const std::shared_ptr<Endpoint> endpoint;
    juce::MidiInputCallback& callback;

    juce::CriticalSection queueLock, callbackLock;
    std::deque<juce::MidiMessage> queue;
    std::atomic<bool> running { false };
};

void VirtualMidiPorts::Endpoint::deliver (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (lock);

    // This runs under the endpoint lock, which detach also takes, so a destroyed input port is
    // never reached. The endpoint lock is taken before each port's queueLock.
    if (present)
        for (auto* input : inputs)
            input->enqueue (message);
}

//==============================================================================
VirtualMidiPorts::VirtualMidiPorts() = default;

VirtualMidiPorts::~VirtualMidiPorts()
{
    // Only marking the endpoints as vanished leaves those shared with open ports alive until their
    // ports are destroyed.
    for (auto& endpoint : endpoints)
        endpoint->vanish();
}

VirtualMidiPorts::EndpointId VirtualMidiPorts::addOutput (const juce::String& name, Receiver receiver)
{
    return add (std::make_shared<Endpoint> (name, true, std::move (receiver)));
}

VirtualMidiPorts::EndpointId VirtualMidiPorts::addInput (const juce::String& name)
{
    return add (std::make_shared<Endpoint> (name, false, nullptr));
}

VirtualMidiPorts::EndpointId VirtualMidiPorts::add (std::shared_ptr<Endpoint> endpoint)
{
    const juce::ScopedLock sl (lock);
    // Each ports object numbers its endpoints from its own counter, so two endpoints of one object
    // never share an id.
    endpoint->id = nextId++;
    endpoints.push_back (std::move (endpoint));
    return endpoints.back()->id;
}

void VirtualMidiPorts::remove (EndpointId id)
{
    std::shared_ptr<Endpoint> endpoint;

    {
        const juce::ScopedLock sl (lock);
        const auto found = std::find_if (endpoints.begin(), endpoints.end(),
                                         [id] (const auto& e) { return e->id == id; });
        if (found == endpoints.end())
            return;

        // The shared pointer is kept so that vanish runs after the ports lock is released.
        endpoint = *found;
        endpoints.erase (found);
    }

    endpoint->vanish();
}

void VirtualMidiPorts::setRefusesToOpen (EndpointId id, bool shouldRefuse)
{
    if (auto endpoint = find (id))
        endpoint->setRefusesToOpen (shouldRefuse);
}

void VirtualMidiPorts::push (EndpointId id, const juce::MidiMessage& message)
{
    auto endpoint = find (id);

    // Only input endpoints take pushed messages; output endpoints pass theirs to their receiver.
    if (endpoint == nullptr || endpoint->isOutput)
        return;

    auto stamped = message;
    // The time is in seconds from the high-resolution millisecond counter, for example 12345.6 ms
    // gives 12.3456.
    stamped.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    endpoint->deliver (stamped);
}

int VirtualMidiPorts::getNumOpenPorts (EndpointId id) const
{
    const auto endpoint = find (id);
    return endpoint != nullptr ? endpoint->getNumOpenPorts() : 0;
}

juce::StringArray VirtualMidiPorts::getOutputNames()    { return getNames (true); }
juce::StringArray VirtualMidiPorts::getInputNames()     { return getNames (false); }

std::unique_ptr<MidiOutputPort> VirtualMidiPorts::openOutput (int index)
{
    auto endpoint = findByIndex (true, index);

    if (endpoint == nullptr || ! endpoint->tryOpen())
        return {};

    return std::make_unique<OutputPort> (std::move (endpoint));
}

std::unique_ptr<MidiInputPort> VirtualMidiPorts::openInput (int index, juce::MidiInputCallback* callback)
{
    auto endpoint = findByIndex (false, index);

    // An input cannot be opened without a callback to deliver to.
    if (callback == nullptr || endpoint == nullptr || ! endpoint->tryOpen())
        return {};

    return std::make_unique<InputPort> (std::move (endpoint), *callback);
}

std::shared_ptr<VirtualMidiPorts::Endpoint> VirtualMidiPorts::find (EndpointId id) const
{
    const juce::ScopedLock sl (lock);

    for (const auto& endpoint : endpoints)
        if (endpoint->id == id)
            return endpoint;

    return {};
}

std::shared_ptr<VirtualMidiPorts::Endpoint> VirtualMidiPorts::findByIndex (bool isOutput, int index) const
{
    const juce::ScopedLock sl (lock);

    // The index counts only endpoints of the requested direction. With endpoints [out A, in B, out
    // C], output index 1 is C, and a negative index matches nothing.
    for (const auto& endpoint : endpoints)
        if (endpoint->isOutput == isOutput && index-- == 0)
            return endpoint;

    return {};
}

juce::StringArray VirtualMidiPorts::getNames (bool isOutput) const
{
    const juce::ScopedLock sl (lock);
    juce::StringArray names;

    // Names come in registration order, the same order that findByIndex counts.
    for (const auto& endpoint : endpoints)
        if (endpoint->isOutput == isOutput)
            names.add (endpoint->name);

    return names;
}
