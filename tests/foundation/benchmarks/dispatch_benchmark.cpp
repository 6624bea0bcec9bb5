// Measures message dispatch through the class records against plain virtual
// calls: a million messages sent to an object three classes deep, taken once
// by the most derived class's map and once by the base's (so every map of the
// chain is scanned), and a million virtual calls of a function overridden in
// the most derived class. Prints the times and their ratios.

#include "foundation/FXObject.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int MESSAGES = 1000000;
constexpr int RUNS = 5;

enum : uint32_t {
    ID_BASE = 40,
    ID_LEAF = 60,
};

// Each level has a few rows besides the one that is measured, as a widget's
// map does; the measured rows come last.
class BenchBase : public FXObject {
    FX_DECLARE_CLASS(BenchBase, FXObject);

public:
    virtual void count() { ++counted; }
    int onOther(FXObject*, FXSelector, void*) { return 1; }
    int onCount(FXObject*, FXSelector, void*)
    {
        ++counted;
        return 1;
    }

    uint64_t counted { 0 };
};

FX_IMPLEMENT(BenchBase,
    FX_MAPFUNC(MSG_PAINT, 0, onOther),
    FX_MAPFUNC(MSG_ENTER, 0, onOther),
    FX_MAPFUNC(MSG_LEAVE, 0, onOther),
    FX_MAPFUNC(MSG_FOCUSIN, 0, onOther),
    FX_MAPFUNCS(MSG_COMMAND, 1, 8, onOther),
    FX_MAPFUNC(MSG_COMMAND, ID_BASE, onCount))

class BenchMiddle : public BenchBase {
    FX_DECLARE_CLASS(BenchMiddle, BenchBase);

public:
    void count() override { counted += 2; }
};

FX_IMPLEMENT(BenchMiddle,
    FX_MAPFUNC(MSG_PAINT, 0, onOther),
    FX_MAPFUNC(MSG_KEYPRESS, 0, onOther),
    FX_MAPFUNC(MSG_KEYRELEASE, 0, onOther),
    FX_MAPFUNCS(MSG_COMMAND, 17, 27, onOther),
    FX_MAPFUNC(MSG_UPDATE, 0, onOther))

class BenchLeaf : public BenchMiddle {
    FX_DECLARE_CLASS(BenchLeaf, BenchMiddle);

public:
    void count() override { ++counted; }
};

FX_IMPLEMENT(BenchLeaf,
    FX_MAPFUNC(MSG_LEFTBUTTONPRESS, 0, onOther),
    FX_MAPFUNC(MSG_LEFTBUTTONRELEASE, 0, onOther),
    FX_MAPFUNC(MSG_MOTION, 0, onOther),
    FX_MAPFUNC(MSG_CHANGED, 0, onOther),
    FX_MAPFUNC(MSG_COMMAND, ID_LEAF, onCount))

// The receiver is reached through a volatile pointer, so that the compiler
// can know neither its class nor the calls' targets.
BenchLeaf leaf;
BenchBase* volatile receiver = &leaf;

template<class Body>
double best_milliseconds(Body body)
{
    double best = 1e300;
    for (int run = 0; run < RUNS; ++run) {
        auto start = std::chrono::steady_clock::now();
        body();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best)
            best = took.count();
    }
    return best;
}

double dispatch(uint32_t id)
{
    return best_milliseconds([id] {
        BenchBase* object = receiver;
        for (int i = 0; i < MESSAGES; ++i)
            object->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, id), nullptr);
    });
}

double virtual_calls()
{
    return best_milliseconds([] {
        BenchBase* object = receiver;
        for (int i = 0; i < MESSAGES; ++i)
            object->count();
    });
}

void print(const char* what, double milliseconds)
{
    std::printf("  %-36s %8.2f ms  %6.2f ns each\n", what, milliseconds, milliseconds * 1e6 / MESSAGES);
}

}

int main()
{
    double by_leaf = dispatch(ID_LEAF);
    double by_base = dispatch(ID_BASE);
    double calls = virtual_calls();

    std::printf("%d messages to an object three classes deep (best of %d runs):\n", MESSAGES, RUNS);
    print("taken by its own class's map", by_leaf);
    print("taken by the base's map, two up", by_base);
    print("direct virtual calls", calls);
    std::printf("  ratio to a virtual call: %.1f (own map), %.1f (base's map)\n", by_leaf / calls, by_base / calls);
    std::printf("  (%llu handled)\n", static_cast<unsigned long long>(leaf.counted));
    return 0;
}
