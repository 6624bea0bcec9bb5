// Measures the text view's collation search in 1 MB of generated words: a
// 12-unit pattern that is not there, exact and ignoring case, against the
// Unicode library's own string search at the same strength; and Replace All
// of 10,000 matches in a shown view, painted, against setText of the
// replaced text. Prints the times and their ratios.

#include "widgets/FXText.h"
#include "widgets/text_search.h"
#include "windowing/FXApp.h"
#include "windowing/FXTopWindow.h"
#include "windowing/placement.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

// 524,288 UTF-16 units of two bytes each make the 1 MB.
constexpr int32_t megabyte_units = 1 << 19;
constexpr int32_t matches = 10000;
constexpr int rounds = 3;

// Words of 1 to 12 letters, a line every 12 words; every so often "needle".
FXWString words(int32_t units, int32_t needles)
{
    // The fixed seed makes the generator produce the same sequence each time, so rounds and runs
    // work on the same text.
    std::mt19937 random(3);
    FXWString text;
    // The spacing between needles: 524,288 / 10,000 gives 52, so needle k is due once the text has
    // reached 52 * k units. The last is due at 519,948, which leaves room for all of them. Zero
    // needles skips the division and places none.
    const int32_t every = needles > 0 ? units / needles : 0;
    int32_t placed = 0;
    for (int w = 0; text.length() < units; ++w) {
        if (every > 0 && placed < needles && text.length() >= placed * every) {
            text.append(u"needle");
            ++placed;
        } else {
            const int letters = std::uniform_int_distribution<int>(1, 12)(random);
            for (int i = 0; i < letters; ++i)
                text.append(static_cast<char16_t>(u'a' + std::uniform_int_distribution<int>(0, 25)(random)));
        }
        // The twelfth word of each group ends the line. As the length is tested only before a
        // word, the text may run a few units past the requested size.
        text.append(w % 12 == 11 ? u'\n' : u' ');
    }
    return text;
}

// The least time of a few rounds of the work, each after the preparation.
double bestOf(const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    // Larger than any real timing, so the first round always replaces it.
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        // Runs before the clock starts, so work that uses up its input can have it restored
        // without being charged for it.
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        GdiFlush();
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count());
    }
    return best;
}

void report(const char* what, double toolkit, const char* against, double plain, double allowed)
{
    std::printf("%-40s %9.1f ms   %-26s %9.1f ms   ratio %5.2f (within %.1f: %s)\n", what, toolkit, against, plain,
        toolkit / plain, allowed, toolkit <= plain * allowed ? "yes" : "no");
}

void pump(FXApp& application)
{
    MSG message;
    while (application.waitNextEvent(message, false))
        application.dispatch(message);
}

void searchAgainstTheLibrary(icu::Collator& collator, const FXWString& text, bool ignoreCase)
{
    const FXWString pattern(u"zqxjvkwpyfhg");
    int32_t end = 0;
    int32_t found = 0;
    // The result is kept outside the lambda for the check below, which needs to know that the
    // search really came back empty.
    const double ours = bestOf([&] {
        found = fxfindtext(collator, text.getBuffer(), text.length(), pattern.getBuffer(), pattern.length(), 0,
            ignoreCase ? uint32_t(SEARCH_IGNORECASE) : 0u, end);
    });
    int32_t theirs_found = 0;
    const double theirs = bestOf([&] {
        // Building the search object is timed as well, as fxfindtext is likewise handed the bare
        // pattern on each call.
        UErrorCode status = U_ZERO_ERROR;
        auto* rules = dynamic_cast<icu::RuleBasedCollator*>(&collator);
        icu::StringSearch search(pattern, text, rules, nullptr, status);
        // Primary strength compares base letters only, so it ignores accents as well as case;
        // identical is the strictest level.
        search.getCollator()->setStrength(ignoreCase ? icu::Collator::PRIMARY : icu::Collator::IDENTICAL);
        // The search must be reset after its collator's strength changes, or it would go on with
        // values worked out for the old one.
        search.reset();
        theirs_found = search.first(status);
    });
    // A hit on either side would end that search early, and the ratio would no longer compare two
    // passes over the whole text.
    if (found >= 0 || theirs_found != USEARCH_DONE)
        std::printf("(the pattern was found: %d, %d)\n", found, theirs_found);
    report(ignoreCase ? "an absent pattern, ignoring case" : "an absent pattern, exact", ours,
        "the library's StringSearch", theirs, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    FXApp application(u"text_search_benchmark", u"tests");
    application.init(argc, argv);
    application.create();

    icu::Collator* collator = application.getCollator();
    // Both searches need the collator, so without one the program stops with a failure status
    // before measuring anything.
    if (!collator) {
        std::printf("no collator\n");
        return 1;
    }
    const FXWString text = words(megabyte_units, 0);
    searchAgainstTheLibrary(*collator, text, false);
    searchAgainstTheLibrary(*collator, text, true);

    FXTopWindow top(&application, u"Text search", nullptr, nullptr, 0xE0B60000, 0, 0, 600, 400, 0, 0, 0, 0, 0, 0);
    auto* view = new FXText(&top, nullptr, 0, TEXTVIEW_WORDWRAP | 0xC00);
    top.create();
    top.show(PLACE_ON_SCREEN);
    // Painting is part of what is timed next, so the view should be on screen first; the wait
    // gives up after about two seconds.
    for (int i = 0; i < 200 && !IsWindowVisible(static_cast<HWND>(view->handle())); ++i) {
        application.scheduleRefresh();
        pump(application);
        Sleep(10);
    }
    const FXWString withNeedles = words(megabyte_units, matches);
    FXWString replaced = withNeedles;
    // Worked out in advance, so the setText timing covers only setting and painting. Each
    // replacement shortens the text by three units.
    replaced.findAndReplace(FXWString(u"needle"), FXWString(u"pin"));
    // Puts the needles back before every round, since replaceAll leaves none for the next one.
    // Painting and pumping here keep that work out of the timing that follows.
    auto reset = [&] {
        view->setText(withNeedles);
        UpdateWindow(static_cast<HWND>(view->handle()));
        pump(application);
    };
    const double all = bestOf([&] {
        view->replaceAll(FXWString(u"needle"), FXWString(u"pin"), 0);
        UpdateWindow(static_cast<HWND>(view->handle()));
    }, reset);
    // Uses the same reset, so both measurements start from a view showing the text with needles
    // and end with the replaced text painted.
    const double plain = bestOf([&] {
        view->setText(replaced);
        UpdateWindow(static_cast<HWND>(view->handle()));
    }, reset);
    report("Replace All of 10,000 matches, painted", all, "setText of the result", plain, 2.0);
    return 0;
}
