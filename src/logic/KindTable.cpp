/*
 * Maps a descriptor's type name to a function that makes a new object of that kind. The built-in
 * table is searched first, ignoring case and in its fixed order; names not found there are looked
 * up among kinds registered at run time. UseGameKinds installs MakeGameKind as the factory's
 * table, so objects can be built only after it runs. RegisterKind refuses built-in names, so an
 * extra kind can never shadow one.
 */
#include "logic/KindTable.h"
#include "scene/ObjectFactory.h"

#include "kinds/BodyViewObject.h"
#include "kinds/ButtonObject.h"
#include "canvas/CanvasObject.h"
#include "kinds/MenuObject.h"
#include "kinds/PatientObject.h"
#include "kinds/PieMenuObject.h"
#include "kinds/PlanetObject.h"
#include "arcade/PlayAreaObject_Bkr.h"
#include "arcade/PlayAreaObject_Bob.h"
#include "arcade/PlayAreaObject_Shtr.h"
#include "kinds/PointSystemObject.h"
#include "puzzle/PuzzleObject.h"
#include "kinds/QuestionObject.h"
#include "kinds/ScreenObject.h"
#include "kinds/ScrollMenu.h"
#include "kinds/StarObject.h"
#include "kinds/SubgameObject.h"
#include "kinds/ToolObject.h"
#include "kinds/WormholeObject.h"
#include "kinds/ShootingStar.h"
#include "shell/KeyedCollection.h"
#include "shell/Strings.h"

namespace bc {
namespace {

// Each built-in row points at one instance of this template, which makes a fresh
// default-constructed object per call.
template <typename Kind>
GameObjectPtr Make()
{
    return std::make_shared<Kind>();
}

struct KindRow {
    const char* typeName;
    GameObjectPtr (*make)();
};

// A function-local static, so it is built on first use.
KeyedCollection<KindMaker>& ExtraKinds()
{
    static KeyedCollection<KindMaker> kinds;
    return kinds;
}

// Compared in this order; "playareasquare" names a type that makes no object.
const KindRow kRows[] = {
    { "hall", &Make<ScreenObject> },
    { "overlay", &Make<ScreenObject> },
    { "dialog", &Make<ButtonObject> },
    { "button", &Make<ButtonObject> },
    { "canvasobject", &Make<CanvasObject> },
    { "scrollmenu", &Make<ScrollMenu> },
    { "scrollsubmenu", &Make<ScrollMenu> },
    { "Invention", &Make<ButtonObject> },
    { "shootingStar", &Make<shootingStar> },
    { "piemenu", &Make<PieMenuObject> },
    { "key", &Make<ButtonObject> },
    { "subgame", &Make<SubgameObject> },
    { "doctor", &Make<PatientObject> },
    { "patient", &Make<PatientObject> },
    { "menu", &Make<MenuObject> },
    { "playareasquare", nullptr },
    { "playareablinker", &Make<PlayAreaObject_Bkr> },
    { "playareabobbler", &Make<PlayAreaObject_Bob> },
    { "playareashooter", &Make<PlayAreaObject_Shtr> },
    { "tool", &Make<ToolObject> },
    { "bodyview", &Make<BodyViewObject> },
    { "pointsystem", &Make<PointSystemObject> },
    { "puzzle", &Make<PuzzleObject> },
    { "planetobject", &Make<PlanetObject> },
    { "questionobject", &Make<QuestionObject> },
    { "starobject", &Make<StarObject> },
    { "wormholeobject", &Make<WormholeObject> },
};

// A linear, case-insensitive scan: the first row with an equal name wins.
const KindRow* FindBuiltInKind(const std::string& typeName)
{
    for (const KindRow& row : kRows)
        if (EqualsNoCase(typeName, row.typeName))
            return &row;
    return nullptr;
}

// The kind for a descriptor's type name, or null for "playareasquare" and
// names that make no object.
GameObjectPtr MakeGameKind(const std::string& typeName)
{
    // A known name with a null maker, such as "playareasquare", gives null here without falling
    // through to the extras.
    if (const KindRow* row = FindBuiltInKind(typeName))
        return row->make ? row->make() : nullptr;
    const KindMaker* extra = ExtraKinds().Find(typeName);
    return extra ? (*extra)() : nullptr;
}

} // namespace

void UseGameKinds()
{
    SetKindTable(&MakeGameKind);
}

std::vector<BuiltInType> BuiltInTypes()
{
    std::vector<BuiltInType> types;
    for (const KindRow& row : kRows)
        types.push_back(BuiltInType { row.typeName, row.make != nullptr });
    return types;
}

bool RegisterKind(const std::string& typeName, KindMaker make)
{
    // Refuses a null maker, an empty name and every built-in name.
    if (!make || typeName.empty() || FindBuiltInKind(typeName))
        return false;
    // Returns false when the name is already registered, so the first registration stays.
    return ExtraKinds().Add(make, typeName);
}

void UnregisterKind(const std::string& typeName)
{
    ExtraKinds().Remove(typeName);
}

} // namespace bc
