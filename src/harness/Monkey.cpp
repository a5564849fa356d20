#include "harness/Monkey.h"

#include "arcade/PlayAreaObject.h"
#include "canvas/CanvasObject.h"
#include "harness/HangGuard.h"
#include "harness/HeadlessHarness.h"
#include "logic/GameLogicLayer.h"
#include "logic/ScreenKeeper.h"
#include "platform/runtime/TimerService.h"
#include "platform/sound/SoundCache.h"
#include "scene/GameObject.h"
#include "shell/Strings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <iterator>

namespace bc {

namespace {

// An object that takes pointer events, where it is on the picture.
struct Target {
    const GameObject* object = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool painting = false;
};

// Chances in thousandths of the event kinds; the rest are waits.
constexpr int kClickShare = 330;
constexpr int kMoveShare = 240;
constexpr int kDragShare = 100;
constexpr int kEscapeShare = 20;
constexpr int kFocusShare = 20;
// Once the focus is lost, the chance that the next event brings it back.
constexpr int kFocusBackChance = 200;
// A "yes" to the exit question ends the game: it stays among the targets for
// one aimed event in fifty.
constexpr int kYesChance = 20;
// While the exit question is up, most aimed clicks go to it.
constexpr int kExitQuestionChance = 850;
constexpr int kMaxTreeDepth = 64;
// While a painting is shown, drags go to it this often (thousandths).
constexpr int kPaintingDragChance = 500;
// How often a long run reports how far it has come.
constexpr std::uint64_t kProgressEvery = 100000;

double Megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

std::string DescribeMemory(const MonkeyMemory& use)
{
    const platform::MemoryUse& game = use.game;
    const platform::MemoryUse& all = use.withSoundCache;
    char text[240];
    std::snprintf(text, sizeof text, "heap %.2f MB (%s; %.2f MB with the kept sounds), VmRSS %.1f MB, %zu timers",
        game.heapBytes ? Megabytes(*game.heapBytes) : 0.0, game.heapBytes ? game.heapMeasure : "not measured",
        all.heapBytes ? Megabytes(*all.heapBytes) : 0.0, all.residentBytes ? Megabytes(*all.residentBytes) : 0.0,
        use.timers);
    return text;
}

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

bool HoldsName(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& held) { return EqualsNoCase(held, name); });
}

// The heap of the check against its sample (1.0 when equal); nothing when
// either was not measured.
std::optional<double> HeapRatio(const MonkeyReport& report)
{
    if (!report.heapCheck)
        return std::nullopt;
    const std::optional<std::size_t> sample = report.heapSamples[report.heapCheck->sample].memory.game.heapBytes;
    const std::optional<std::size_t> later = report.heapCheck->memory.game.heapBytes;
    if (!sample || !later || *sample == 0)
        return std::nullopt;
    return static_cast<double>(*later) / static_cast<double>(*sample);
}

// The screens built now (see MonkeyHeapSample::screens): what the heap holds
// besides the game's own state depends mostly on these, so only heaps with
// the same screens are compared.
std::vector<std::string> BuiltScreens(const GameLogicLayer& layer)
{
    std::vector<std::string> screens;
    auto add = [&screens](const GameObjectPtr& screen) {
        if (screen)
            screens.push_back(ToLower(screen->ObjectName()));
    };
    add(layer.CurrentScreen());
    if (EqualsNoCase(layer.ToolsState(), "on"))
        add(layer.ToolsScreen());
    if (layer.ExitDialog())
        add(layer.CursorsScreen());
    if (const ScreenKeeper* keeper = layer.Keeper())
        for (const auto& entry : keeper->ScreenCache())
            add(entry.item.m_ptrGameObject);
    std::sort(screens.begin(), screens.end());
    screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
    return screens;
}

std::string JoinScreens(const std::vector<std::string>& screens)
{
    std::string text;
    for (const std::string& name : screens)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

// Visible objects below object, whose position is (originX, originY) on the
// picture: children are placed relative to their container, as hit tests see them.
void CollectTargets(const GameObject& object, int originX, int originY, const GameObject* skip1,
    const GameObject* skip2, int depth, std::vector<Target>& targets)
{
    if (depth >= kMaxTreeDepth)
        return;
    for (const auto& entry : object.Children()) {
        const GameObject* child = entry.item.get();
        // Hidden objects take no pointer events, and neither do their children.
        if (!child || !child->Visible() || child == skip1 || child == skip2)
            continue;
        const int left = originX + child->xpos();
        const int top = originY + child->ypos();
        // A canvas takes the pointer over the painting it shows, whatever its own size.
        if (const auto* canvas = dynamic_cast<const CanvasObject*>(child)) {
            const platform::Rect area = canvas->Area();
            if (area.Width() > 0 && area.Height() > 0)
                targets.push_back({ child, left + area.left, top + area.top, area.Width(), area.Height(), true });
        } else if (child->width() > 0 && child->height() > 0) {
            targets.push_back({ child, left, top, child->width(), child->height() });
        }
        CollectTargets(*child, left, top, skip1, skip2, depth + 1, targets);
    }
}

// What a pointer event may aim at: the exit question's objects, or those of
// the current screen and of the tool bar when it is shown. The cursor itself
// follows the pointer and is no target.
std::vector<Target> TargetsOf(const GameLogicLayer& layer, bool exitQuestion)
{
    std::vector<Target> targets;
    const GameObject* cursor = layer.Cursor().get();
    const GameObject* personCursor = layer.PersonCursor().get();
    auto collect = [&](const GameObjectPtr& screen) {
        if (screen && screen->Visible())
            CollectTargets(*screen, screen->xpos(), screen->ypos(), cursor, personCursor, 0, targets);
    };
    if (exitQuestion) {
        collect(layer.CursorsScreen());
        return targets;
    }
    collect(layer.CurrentScreen());
    if (EqualsNoCase(layer.ToolsState(), "on"))
        collect(layer.ToolsScreen());
    return targets;
}

// The decoded sounds kept for reuse fill up to their bound as more sounds are
// heard: that is warm-up, not growth, so they are measured apart.
MonkeyMemory MeasureMemory()
{
    MonkeyMemory use;
    use.withSoundCache = platform::MeasureMemoryUse();
    platform::ClearSoundCache();
    use.game = platform::MeasureMemoryUse();
    use.timers = platform::Timers().LiveCount();
    return use;
}

} // namespace

Monkey::Monkey(MonkeyOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err)
{
    m_randomState = 0x5eed0000u ^ m_options.seed;
}

std::uint64_t Monkey::NextRandom()
{
    // SplitMix64: small, fast and the same on every platform.
    std::uint64_t z = (m_randomState += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::int64_t Monkey::Between(std::int64_t low, std::int64_t high)
{
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(NextRandom() % span);
}

void Monkey::AimAt(const GameLogicLayer* layer, int chance, ScriptCommand& command, int paintingChance)
{
    if (layer && Between(0, 999) < chance) {
        const bool exitQuestion = layer->ExitDialog() && Between(0, 999) < kExitQuestionChance;
        std::vector<Target> targets = TargetsOf(*layer, exitQuestion);
        // Ending the game is rare: a "yes" that is not taken leaves the other answers.
        if (exitQuestion && Between(0, 999) >= kYesChance)
            std::erase_if(targets, [](const Target& target) { return EqualsNoCase(target.object->ObjectName(), "yes"); });
        if (Between(0, 999) < paintingChance) {
            std::vector<Target> paintings;
            std::copy_if(targets.begin(), targets.end(), std::back_inserter(paintings),
                [](const Target& target) { return target.painting; });
            if (!paintings.empty())
                targets = std::move(paintings);
        }
        if (!targets.empty()) {
            const Target& target = targets[static_cast<std::size_t>(Between(0, static_cast<std::int64_t>(targets.size()) - 1))];
            command.x = static_cast<int>(target.left + Between(0, target.width - 1));
            command.y = static_cast<int>(target.top + Between(0, target.height - 1));
            m_report.paintingEvents += target.painting ? 1 : 0;
            return;
        }
    }
    // Mostly on or just beside the picture; now and then anywhere a pointer may report.
    if (Between(0, 999) < 920) {
        command.x = static_cast<int>(Between(-10, 809));
        command.y = static_cast<int>(Between(-10, 609));
    } else {
        command.x = static_cast<int>(Between(INT16_MIN, INT16_MAX));
        command.y = static_cast<int>(Between(INT16_MIN, INT16_MAX));
    }
}

ScriptCommand Monkey::NextEvent(const GameLogicLayer* layer)
{
    ScriptCommand command;
    if (m_focusLost && Between(0, 999) < kFocusBackChance) {
        command.verb = ScriptVerb::Focus;
        command.on = true;
        m_focusLost = false;
        return command;
    }
    int roll = static_cast<int>(Between(0, 999));
    if ((roll -= kClickShare) < 0) {
        command.verb = ScriptVerb::Click;
        AimAt(layer, 750, command);
        m_buttonHeld = false;
    } else if ((roll -= kMoveShare) < 0) {
        command.verb = ScriptVerb::Move;
        AimAt(layer, 600, command);
    } else if ((roll -= kDragShare) < 0) {
        // A drag is a button held down over a few events: down, drags, up.
        if (!m_buttonHeld) {
            command.verb = ScriptVerb::Down;
            AimAt(layer, 700, command);
            m_buttonHeld = true;
        } else if (Between(0, 3) != 0) {
            command.verb = ScriptVerb::Drag;
            AimAt(layer, 500, command, kPaintingDragChance);
        } else {
            command.verb = ScriptVerb::Up;
            AimAt(layer, 500, command);
            m_buttonHeld = false;
        }
    } else if ((roll -= kEscapeShare) < 0) {
        command.verb = ScriptVerb::KeyEscape;
    } else if ((roll -= kFocusShare) < 0) {
        command.verb = ScriptVerb::Focus;
        command.on = m_focusLost;
        m_focusLost = !m_focusLost;
    } else {
        // Mostly short, sometimes long enough for animations and sounds to end.
        command.verb = ScriptVerb::Wait;
        const int length = static_cast<int>(Between(0, 99));
        command.ms = static_cast<std::uint64_t>(length < 50 ? Between(0, 100)
                : length < 85                               ? Between(100, 1000)
                                                            : Between(1000, 4000));
    }
    return command;
}

void Monkey::NoteScreen(const GameLogicLayer* layer, std::uint64_t event)
{
    if (!layer || !layer->CurrentScreen())
        return;
    auto note = [this](const GameObjectPtr& screen) {
        if (screen && !HoldsName(m_report.screensVisited, screen->ObjectName()))
            m_report.screensVisited.push_back(screen->ObjectName());
    };
    for (const auto& entry : layer->CurrentScreen()->Children())
        if (const auto* playArea = dynamic_cast<const PlayAreaObject*>(entry.item.get()); playArea && !playArea->Stopped()) {
            ++m_report.eventsWithArcadeGame;
            break;
        }
    const std::string& current = layer->CurrentScreen()->ObjectName();
    if (m_firstScreen.empty())
        m_firstScreen = current;
    if (!m_report.memoryAfterFirstChange && !EqualsNoCase(current, m_firstScreen))
        m_report.memoryAfterFirstChange = MeasureMemory();
    if (m_report.memoryAfterFirstChange)
        SampleHeap(*layer, event, false);
    note(layer->CurrentScreen());
    // The tool bar and the cursors screen are shown over the others.
    if (EqualsNoCase(layer->ToolsState(), "on"))
        note(layer->ToolsScreen());
    if (layer->ExitDialog())
        note(layer->CursorsScreen());
}

void Monkey::SampleHeap(const GameLogicLayer& layer, std::uint64_t event, bool atEnd)
{
    std::vector<std::string> screens = BuiltScreens(layer);
    if (screens == m_lastScreens && !atEnd)
        return;
    const auto known = std::find_if(m_report.heapSamples.begin(), m_report.heapSamples.end(),
        [&screens](const MonkeyHeapSample& sample) { return sample.screens == screens; });
    if (known == m_report.heapSamples.end()) {
        // The first sample is the measurement after the first screen change.
        m_report.heapSamples.push_back({ event, screens,
            m_report.heapSamples.empty() ? *m_report.memoryAfterFirstChange : MeasureMemory() });
    } else if (const MonkeyReport::HeapCheck* check = m_report.heapCheck ? &*m_report.heapCheck : nullptr;
               event > known->event
               && (!check || event - known->event >= check->event - m_report.heapSamples[check->sample].event)) {
        m_report.heapCheck = MonkeyReport::HeapCheck { static_cast<std::size_t>(known - m_report.heapSamples.begin()),
            event, atEnd ? m_report.memoryAtEnd : MeasureMemory(), atEnd };
    }
    m_lastScreens = std::move(screens);
}

int Monkey::Run()
{
    const auto started = std::chrono::steady_clock::now();
    HeadlessHarness harness({ .gameDir = m_options.gameDir, .seed = m_options.seed }, m_out, m_err);
    if (!harness.Start())
        return kHarnessFailed;
    m_report.gamesStarted = 1;
    NoteScreen(g_ptrGameLogicLayer.get(), 0);

    // A handler that never returns cannot be stopped from this thread: the
    // guard reports it and ends the process.
    std::ostream& err = m_err;
    HangGuard guard(m_options.hangLimit, [&err](const std::string& event, HangGuard::Clock::duration running) {
        err << "[monkey] hang: event " << event << " has run for " << Milliseconds(running) << " ms" << std::endl;
        std::_Exit(kHarnessFailed);
    });

    for (std::uint64_t number = 1; number <= m_options.events; ++number) {
        const ScriptCommand command = NextEvent(g_ptrGameLogicLayer.get());
        std::string text = '#' + std::to_string(number) + ' ' + FormatScriptCommand(command);
        guard.Begin(text);
        if (harness.Run(command, "monkey") == HeadlessHarness::Step::Ended) {
            // The player ended the game: a new one starts, as a new launch would.
            m_err << "[monkey] event " << text << " ended the game; a new game starts" << std::endl;
            m_buttonHeld = false;
            m_focusLost = false;
            if (!harness.Start())
                return kHarnessFailed;
            ++m_report.gamesStarted;
        }
        const auto took = guard.End();
        ++m_report.eventsRun;
        if (took > m_report.longestEvent) {
            m_report.longestEvent = took;
            m_report.longestEventText = std::move(text);
        }
        if (took > guard.Limit()) {
            m_report.hang = true;
            m_err << "[monkey] hang: event " << m_report.longestEventText << " took " << Milliseconds(took) << " ms"
                  << std::endl;
            return kHarnessFailed;
        }
        if (m_options.leakPerEvent > 0) {
            m_leaked.push_back(std::make_unique<char[]>(m_options.leakPerEvent));
            std::fill_n(m_leaked.back().get(), m_options.leakPerEvent, '\x5a');
        }
        NoteScreen(g_ptrGameLogicLayer.get(), number);
        // Long runs say how far they are, so a run cut short still tells something.
        if (number % kProgressEvery == 0 && number < m_options.events)
            m_err << "[monkey] " << number << " events after "
                  << std::fixed << std::setprecision(0)
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
                  << " s real time; memory " << DescribeMemory(MeasureMemory()) << std::endl;
    }

    m_report.memoryAtEnd = MeasureMemory();
    if (const GameLogicLayer* layer = g_ptrGameLogicLayer.get(); layer && layer->CurrentScreen()
        && m_report.memoryAfterFirstChange)
        SampleHeap(*layer, m_report.eventsRun, true);
    m_leaked.clear();
    m_report.gameTimeMs = harness.Clock().NowMs();
    if (const GameLogicLayer* layer = g_ptrGameLogicLayer.get(); layer && layer->Keeper())
        for (const auto& entry : layer->Keeper()->ScreenInfo())
            if (!HoldsName(m_report.screensVisited, entry.item.m_strScreenName))
                m_report.screensNotVisited.push_back(entry.item.m_strScreenName);

    ScriptCommand quit;
    quit.verb = ScriptVerb::Quit;
    guard.Begin("quit");
    harness.Run(quit, "monkey");
    guard.End();
    m_report.realTime = std::chrono::steady_clock::now() - started;

    const std::optional<double> ratio = HeapRatio(m_report);
    m_report.grew = ratio && *ratio > 1.0 + m_options.growthLimit;
    WriteSummary(m_report.grew);
    return m_report.grew ? kHarnessFailed : kHarnessOk;
}

void Monkey::WriteSummary(bool grew)
{
    const MonkeyReport& report = m_report;
    std::ostream& err = m_err;
    err << std::fixed << std::setprecision(1);
    err << "[monkey] seed " << m_options.seed << ": " << report.eventsRun << " events in "
        << std::chrono::duration<double>(report.realTime).count() << " s real time, "
        << report.gameTimeMs / 1000.0 << " s game time, " << report.gamesStarted << " game(s)\n";
    err << "[monkey] screens visited (" << report.screensVisited.size() << "):";
    for (const std::string& name : report.screensVisited)
        err << ' ' << name;
    err << '\n';
    if (!report.screensNotVisited.empty()) {
        err << "[monkey] screens not visited:";
        for (const std::string& name : report.screensNotVisited)
            err << ' ' << name;
        err << '\n';
    }
    err << "[monkey] events with an arcade game running: " << report.eventsWithArcadeGame << '\n';
    err << "[monkey] pointer events on a painting: " << report.paintingEvents << '\n';
    err << "[monkey] longest event: " << Milliseconds(report.longestEvent) << " ms real time ("
        << (report.longestEventText.empty() ? "none" : report.longestEventText) << ")\n";
    if (report.memoryAfterFirstChange)
        err << "[monkey] memory after the first screen change: " << DescribeMemory(*report.memoryAfterFirstChange)
            << '\n';
    else
        err << "[monkey] memory after the first screen change: not taken (the screen never changed)\n";
    err << "[monkey] memory at the end: " << DescribeMemory(report.memoryAtEnd);
    if (const std::optional<double> ratio = HeapRatio(report); ratio && report.heapCheck->atEnd)
        err << ", heap " << std::showpos << (*ratio - 1.0) * 100.0 << std::noshowpos << '%';
    err << '\n';
    if (const auto& check = report.heapCheck) {
        const MonkeyHeapSample& sample = report.heapSamples[check->sample];
        err << "[monkey] heap check: " << (check->atEnd ? "the end" : "after event " + std::to_string(check->event))
            << " against the sample after event " << sample.event << " (" << check->sample + 1 << " of "
            << report.heapSamples.size() << ", screens " << JoinScreens(sample.screens) << "): heap ";
        if (const std::optional<double> ratio = HeapRatio(report))
            err << std::showpos << (*ratio - 1.0) * 100.0 << std::noshowpos << "%; ";
        else
            err << "not measured; ";
        err
            << DescribeMemory(check->memory) << " against " << DescribeMemory(sample.memory) << '\n';
    } else {
        err << "[monkey] heap check: not made (no set of built screens came back)\n";
    }
    if (grew)
        err << "[monkey] FAIL: the heap grew by more than " << m_options.growthLimit * 100.0
            << "% between two times the same screens were built\n";
    err << std::defaultfloat << std::flush;
}

} // namespace bc
