#pragma once

#include "foundation/FXEventRecord.h"
#include "foundation/FXObject.h"

#include <cstdint>
#include <vector>

// What a recording target was sent: the sender, the selector, the data
// pointer, and a copy of the event record when the data was one.
struct recorded_message {
    FXObject* sender;
    FXSelector selector;
    void* data;
    FXEventRecord event;

    uint32_t type() const { return fxselectortype(selector); }
    uint32_t id() const { return fxselectorid(selector); }
};

// A target that records every message and answers each with `answer`.
// `eventData` says whether the data is an event record to be copied.
class RecordingTarget : public FXObject {
public:
    explicit RecordingTarget(int answer = 0, bool eventData = true)
        : m_answer(answer)
        , m_eventData(eventData)
    {
    }

    int handleMessage(FXObject* sender, FXSelector selector, void* data) override
    {
        recorded_message message { sender, selector, data, {} };
        if (m_eventData && data)
            message.event = *static_cast<const FXEventRecord*>(data);
        messages.push_back(message);
        return m_answer;
    }

    void setAnswer(int answer) { m_answer = answer; }

    // The messages of one type, in order.
    std::vector<recorded_message> ofType(uint32_t type) const
    {
        std::vector<recorded_message> found;
        for (const recorded_message& message : messages)
            if (message.type() == type)
                found.push_back(message);
        return found;
    }

    std::vector<recorded_message> messages;

private:
    int m_answer;
    bool m_eventData;
};
