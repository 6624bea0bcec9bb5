// Measures message dispatch through the class records against plain virtual
// calls: messages sent to an object three classes deep, taken by the most
// derived class's map and by the base's (so every map of the chain lies
// between), and virtual calls of a function of handleMessage's form,
// overridden in the most derived class, whose body does what the handler's
// does. The three alternate within every round, so that a drifting clock
// speed or other load on the machine falls on all of them alike; prints the
// medians over the rounds and the medians of each round's ratios.
//
//   dispatch_benchmark.exe [ROUNDS]

#include "foundation/FXObject.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int MESSAGES = 1000000;
constexpr int DEFAULT_ROUNDS = 31;

enum : uint32_t {
    ID_BASE = 40,
    ID_LEAF = 60,
};

// Each level has a few rows besides the one that is measured, as a widget's
// map does; the measured rows come last. The virtual function takes the
// message's arguments, so that both sides pass the same. The measured
// handler stays a function of its own, as the toolkit's handlers do: the
// compiler inlines almost none of them into the function that dispatch calls
// for a row, and a handler this small it otherwise would.
class BenchBase : public FXObject {
    FX_DECLARE_CLASS(BenchBase, FXObject);

public:
    virtual int take(FXObject*, FXSelector, void*)
    {
        ++counted;
        return 1;
    }
    int onOther(FXObject*, FXSelector, void*) { return 1; }
    [[gnu::noinline]] int onCount(FXObject*, FXSelector, void*)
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
    int take(FXObject*, FXSelector, void*) override
    {
        counted += 2;
        return 1;
    }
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
    int take(FXObject*, FXSelector, void*) override
    {
        ++counted;
        return 1;
    }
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

// One timed loop of MESSAGES sends. Kept out of line, so that every form is
// timed by a loop compiled alike, none of them inside main, and starting on a
// cache line, so that each loop lies alike across the lines (a loop that
// straddles two runs measurably slower).
template<class Send>
[[gnu::noinline, gnu::aligned(64)]] double milliseconds(Send send)
{
    BenchBase* object = receiver;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < MESSAGES; ++i)
        send(object);
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

double by_leaf()
{
    return milliseconds([](BenchBase* object) {
        object->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, ID_LEAF), nullptr);
    });
}

double by_base()
{
    return milliseconds([](BenchBase* object) {
        object->handleMessage(nullptr, fxmakeselector(MSG_COMMAND, ID_BASE), nullptr);
    });
}

double by_virtual_call()
{
    return milliseconds([](BenchBase* object) {
        object->take(nullptr, fxmakeselector(MSG_COMMAND, ID_LEAF), nullptr);
    });
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const char* what, const std::vector<double>& milliseconds)
{
    const double each = median(milliseconds);
    std::printf("  %-36s %8.2f ms  %6.2f ns each\n", what, each, each * 1e6 / MESSAGES);
}

}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_ROUNDS;

    // An untimed round first: the first send of each selector finds its row.
    by_leaf();
    by_base();
    by_virtual_call();

    std::vector<double> leaf_times, base_times, call_times, leaf_ratios, base_ratios;
    for (int round = 0; round < rounds; ++round) {
        leaf_times.push_back(by_leaf());
        base_times.push_back(by_base());
        call_times.push_back(by_virtual_call());
        leaf_ratios.push_back(leaf_times.back() / call_times.back());
        base_ratios.push_back(base_times.back() / call_times.back());
    }

    std::printf("%d messages to an object three classes deep (medians of %d rounds):\n", MESSAGES, rounds);
    print("taken by its own class's map", leaf_times);
    print("taken by the base's map, two up", base_times);
    print("virtual calls of the same form", call_times);
    std::printf("  ratio to a virtual call: %.2f (own map), %.2f (base's map)\n", median(leaf_ratios),
        median(base_ratios));
    std::printf("  (%llu handled)\n", static_cast<unsigned long long>(leaf.counted));
    return 0;
}
