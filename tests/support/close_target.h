#pragma once

#include "foundation/FXObject.h"
#include "foundation/FXSelector.h"

// A target that answers the close message with `answer`, counting the
// closes, and every other message with 0.
class CloseTarget : public FXObject {
public:
    explicit CloseTarget(int initialAnswer = 1)
        : answer(initialAnswer)
    {
    }
    int handleMessage(FXObject*, FXSelector selector, void*) override
    {
        if (fxselectortype(selector) != MSG_CLOSE)
            return 0;
        ++closes;
        return answer;
    }
    int answer;
    int closes { 0 };
};
