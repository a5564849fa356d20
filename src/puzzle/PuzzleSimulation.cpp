/*
 * Runs one tick of the board. Every traveller first moves by the velocity in its record. Then each
 * piece whose record is not movable is checked against every other piece it covers, and
 * ApplyContact applies that piece's rule. A rule can steer, convert, stop or judge the covering
 * piece. A goal, filter or factory ends the whole tick, and a goal whose layers match sends the
 * board's success messages to its parent.
 */
#include "puzzle/PuzzleObject.h"

#include "platform/sound/SystemBeep.h"
#include "puzzle/PieceTypes.h"
#include "shell/Strings.h"

#include <algorithm>

namespace bc {
namespace {

// Pixels a pipe or mirror sends a traveller on per tick.
constexpr std::int16_t kPipeSpeed = 10;
// How far into a piece the point lies that a traveller must cover to touch it.
constexpr int kTouchInset = 5;

// For example, a position of 32770 is clamped to 32767 rather than wrapping.
std::int16_t Saturate16(std::int64_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

bool IsTraveller(const GameObject& piece)
{
    return IsPieceOfType(PieceTypeNamed("light"), piece.ObjectType())
        || IsPieceOfType(PieceTypeNamed("matter"), piece.ObjectType());
}

void MoveTo(GameObject& piece, std::int64_t x, std::int64_t y)
{
    piece.xpos(Saturate16(x));
    piece.ypos(Saturate16(y));
}

void SetVelocity(PuzzlePieceMemento& record, std::int16_t x, std::int16_t y)
{
    record.m_nVelocityX = x;
    record.m_nVelocityY = y;
}

// A colour blocker that holds back every colour but its own, or a piece that holds back everything.
bool BlocksTraveller(const std::string& type, const std::string& state)
{
    auto is = [&](const PieceType& row) { return IsPieceOfType(row, type); };
    if (is(PieceTypeNamed("BlueBlocker")))
        return !EqualsNoCase(state, "blue");
    if (is(PieceTypeNamed("YellowBlocker")))
        return !EqualsNoCase(state, "yellow");
    if (is(PieceTypeNamed("RedBlocker")))
        return !EqualsNoCase(state, "red");
    return is(PieceTypeNamed("AllBlocker")) || is(PieceTypeNamed("obstacle")) || is(PieceTypeNamed("obstaclerock"));
}

} // namespace

void PuzzleObject::UpdateGameData()
{
    // A message sent from the tick may end in the board's release.
    std::shared_ptr<GameObject> keepAlive = weak_from_this().lock();

    // All travellers move before any contact is tested, so a contact sees this tick's positions.
    for (const GameObjectPtr& piece : m_cPieces) {
        if (!IsTraveller(*piece))
            continue;
        if (const PuzzlePieceMemento* record = piece->PuzzlePieceInfo())
            MoveTo(*piece, std::int64_t { piece->xpos() } + record->m_nVelocityX,
                std::int64_t { piece->ypos() } + record->m_nVelocityY);
    }

    // Handlers of the goal's messages may place pieces: walk by index over
    // the list as it stands, holding each piece while it acts.
    for (std::size_t a = 0; a < m_cPieces.size(); ++a) {
        // The list's size is read again on every pass, so pieces added by a handler during the
        // tick are checked in the same tick.
        const GameObjectPtr actor = m_cPieces[a];
        PuzzlePieceMemento* record = actor->PuzzlePieceInfo();
        if (!record || record->m_bMovable)
            continue;
        for (std::size_t p = 0; p < m_cPieces.size(); ++p) {
            const GameObjectPtr& touched = m_cPieces[p];
            // A contact means the acting piece's area holds the point 5 pixels right and below the
            // other piece's top left corner.
            if (touched == actor || !actor->AreWeOnTheObject(touched->xpos() + kTouchInset, touched->ypos() + kTouchInset))
                continue;
            // Pieces are told apart by name; a rule may also change the list, so hold the piece.
            const GameObjectPtr held = touched;
            if (EqualsNoCase(held->ObjectName(), actor->ObjectName()))
                continue;
            if (ApplyContact(*actor, *record, *held) == AfterContact::EndTick)
                return;
        }
    }
}

PuzzleObject::AfterContact PuzzleObject::ApplyContact(GameObject& actor, PuzzlePieceMemento& record, GameObject& touched)
{
    // The rule is chosen by the touched piece's type, while velocity, position and state change on
    // the acting piece and its record. The first matching branch wins, so the conversion branches
    // must come before the branches that stop in any other state.
    const std::string& type = touched.ObjectType();
    std::string& state = record.m_strState;
    auto is = [&](const PieceType& row) { return IsPieceOfType(row, type); };
    auto stateIs = [&](const char* name) { return EqualsNoCase(state, name); };
    // With the timer left running and the velocity zero, the piece stays where it is and meets the
    // same rule again on later ticks.
    auto beepAndStop = [&](bool stopPuzzle) {
        platform::SystemBeep();
        SetVelocity(record, 0, 0);
        if (stopPuzzle)
            StopTimer();
    };
    const std::int64_t px = touched.xpos();
    const std::int64_t py = touched.ypos();

    if (is(PieceTypeNamed("lpipe")) || is(PieceTypeNamed("leftmirror"))) {
        SetVelocity(record, kPipeSpeed, 0);
        // For example, a pipe at x 200 and 48 wide puts the piece at x 258, level with the pipe,
        // moving right at 10.
        MoveTo(actor, px + touched.width() + kPipeSpeed, py);
        CelebratePiece(touched);
    } else if (is(PieceTypeNamed("reverselpipe")) || is(PieceTypeNamed("rightmirror"))) {
        SetVelocity(record, 0, kPipeSpeed);
        MoveTo(actor, px, py + touched.height() + kPipeSpeed);
        CelebratePiece(touched);
    } else if (is(PieceTypeNamed("spipe"))) {
        SetVelocity(record, 0, -kPipeSpeed);
        // For example, a pipe at y 300 and 48 high puts the piece at y 242, moving up.
        MoveTo(actor, px, py - kPipeSpeed - touched.height());
        CelebratePiece(touched);
    } else if (is(PieceTypeNamed("solidtoliquidpipe")) && stateIs("solid")) {
        state = "liquid";
        MoveTo(actor, px + touched.width() + record.m_nVelocityX, py + record.m_nVelocityY);
    } else if ((is(PieceTypeNamed("solidobstacle")) && stateIs("solid"))
        || (is(PieceTypeNamed("solidliquidobstacle")) && (stateIs("solid") || stateIs("liquid")))
        || is(PieceTypeNamed("allobstacle")) || is(PieceTypeNamed("solidtoliquidpipe"))) {
        beepAndStop(true);
    } else if (is(PieceTypeNamed("liquidtogaspipe")) && stateIs("liquid")) {
        state = "gas";
        MoveTo(actor, px + touched.width() + record.m_nVelocityX, py + record.m_nVelocityY);
    } else if (is(PieceTypeNamed("liquidtogaspipe"))) {
        beepAndStop(true);
    } else if (is(PieceTypeNamed("gastoliquidpipe")) && stateIs("gas")) {
        // Converted where it stands: still touching next tick, it meets the pipe in its new state.
        state = "liquid";
    } else if (is(PieceTypeNamed("liquidtosolidpipe")) && stateIs("liquid")) {
        state = "solid";
    } else if (is(PieceTypeNamed("gastoliquidpipe")) || is(PieceTypeNamed("liquidtosolidpipe"))
        || BlocksTraveller(type, state)) {
        beepAndStop(false);
    } else if (is(PieceTypeNamed("goal"))) {
        RunGoalSequence(actor, record, touched);
        return AfterContact::EndTick;
    } else if (is(PieceTypeNamed("filter"))) {
        // The tick ends whether or not a layer was removed, so later contacts wait for the next
        // tick.
        if (record.RemoveLayer(SF_splitLeft(type, PieceTypeNamed("filter").word)))
            CelebratePiece(touched);
        return AfterContact::EndTick;
    } else if (is(PieceTypeNamed("factory"))) {
        if (record.AddLayer(SF_splitLeft(type, PieceTypeNamed("factory").word)))
            CelebratePiece(touched);
        return AfterContact::EndTick;
    }
    return AfterContact::Continue;
}

void PuzzleObject::RunGoalSequence(GameObject& actor, PuzzlePieceMemento& record, GameObject& goal)
{
    platform::SystemBeep();
    StopTimer();
    SetVelocity(record, 0, 0);
    MoveTo(actor, goal.xpos(), goal.ypos());

    const PuzzlePieceMemento* goalRecord = goal.PuzzlePieceInfo();
    if (!goalRecord)
        return;
    // A goal record whose subtype is "ordered" needs the layers in the same order; any other
    // subtype accepts them in any order.
    const bool solved = EqualsNoCase(goalRecord->m_strSubType, "ordered") ? LayersMatchInOrder(record, *goalRecord)
                                                                           : LayersMatchAnyOrder(record, *goalRecord);
    if (!solved)
        return; // the traveller sits on the goal until the board is reset

    CelebratePiece(goal);
    // A board name without a number gets no success messages. A name such as "Puzzle3" gives
    // "invention3", so the messages include "showobj_invention3" and
    // "toobj_invention3_specialeffect_fireworks".
    const std::optional<std::int16_t> number = BoardNumber(ObjectName(), 0);
    if (!number)
        return;
    // This is sent once per run, because TurnOn clears the flag.
    if (!m_bPatientStateSent) {
        Notify("totype_patient_incrementstate");
        m_bPatientStateSent = true;
    }
    Notify("totype_patient_rundoctorstate");
    const std::string invention = "invention" + std::to_string(*number);
    Notify("showobj_" + invention);
    Visible(false);
    Notify("showobj_" + invention);
    Notify("hideobj_start");
    Notify("toobj_" + invention + "_specialeffect_fireworks");
}

void PuzzleObject::Notify(const std::string& message)
{
    bool isValid = false;
    GameObject::NotifyParent(message, false, isValid);
}

// The piece is not used; every celebration plays the same sound.
void PuzzleObject::CelebratePiece(GameObject&)
{
    bool isValid = false;
    GameObject::Interpret("runsound highlight2", false, isValid);
}

bool PuzzleObject::LayersMatchInOrder(const PuzzlePieceMemento& traveller, const PuzzlePieceMemento& goal)
{
    const std::size_t count = traveller.m_ptrLayers.Count();
    if (count != goal.m_ptrLayers.Count())
        return false;
    // Layers are indexed from 1. Traveller layers red then blue fail against a goal with blue then
    // red, which LayersMatchAnyOrder accepts.
    for (std::size_t i = 1; i <= count; ++i)
        if (!EqualsNoCase(traveller.m_ptrLayers.Item(i).m_strName, goal.m_ptrLayers.Item(i).m_strName))
            return false;
    return true;
}

bool PuzzleObject::LayersMatchAnyOrder(const PuzzlePieceMemento& traveller, const PuzzlePieceMemento& goal)
{
    // Equal counts are checked first, so extra layers on either side fail before any names are
    // compared.
    if (traveller.m_ptrLayers.Count() != goal.m_ptrLayers.Count())
        return false;
    for (const auto& layer : traveller.m_ptrLayers) {
        const bool found = std::any_of(goal.m_ptrLayers.begin(), goal.m_ptrLayers.end(),
            [&](const auto& entry) { return EqualsNoCase(entry.item.m_strName, layer.item.m_strName); });
        if (!found)
            return false;
    }
    return true;
}

} // namespace bc
