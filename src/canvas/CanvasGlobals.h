#pragma once

#include "canvas/PenTexture.h"
#include "scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What every canvas shares, set up once at start-up: the pens and stamps
// listed in "PenData.txt" and "StampData.txt", the five undo snapshots, and
// the global canvas that pictures are copied onto.
namespace bc {

// The global object named "GlobalCanvas"; null when there is none.
extern GameObjectPtr g_ptrGlobalCanvas;

// Makes the object the global canvas (null: none). The message "copytocanvas"
// then copies onto it when it is a canvas, and onto nothing otherwise.
void SetGlobalCanvas(GameObjectPtr canvas);

// Every pen, then every stamp, in file order; entry 1 of the data files' tables is front().
extern std::vector<std::shared_ptr<PenTexture>> g_aPenTable;
// Exactly five snapshots once created (entries 1 to 5 are [0] to [4]).
extern std::vector<std::shared_ptr<PenTexture>> g_aUndoBuffers;

inline constexpr int kUndoLevels = 5;
// Clearing, undo and saving always work on this square of a canvas.
inline constexpr int kCanvasSide = 512;

// The canvas folder, the pen and stamp lists and the blank canvas, as data paths.
inline constexpr std::string_view kCanvasFolder = "\\Info\\GlobalReferences\\Canvas\\";
inline constexpr std::string_view kPenFolder = "\\Info\\GlobalReferences\\Buttons\\Pens\\";
inline constexpr std::string_view kStampFolder = "\\Info\\GlobalReferences\\Buttons\\Stamps\\";
inline constexpr std::string_view kPenDataFile = "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt";
inline constexpr std::string_view kStampDataFile = "\\Info\\GlobalReferences\\Buttons\\Stamps\\StampData.txt";
inline constexpr std::string_view kBlankCanvasFile = "\\Info\\GlobalReferences\\Canvas\\globalcanvas.bmp";

// Start-up, in this order: five empty undo entries; each gets a surface the
// size of the blank canvas (512 by 512 when that is missing, or cannot be
// read, which is reported); the pens; the stamps after them. Missing lists
// leave the table empty without a word: only a game with a canvas needs them.
void CreateUndoBuffers();
void LoadUndoBuffers();
void LoadPenTable();
void LoadStampTable();
// Forgets both tables (the shut-down, and tests).
void DropPenTables();

// Reads one pen or stamp list (a full path) and appends its entries to the
// pen table; bitmaps are looked up in folder (a data path ending in "\").
// A line with fewer than two fields, or whose bitmap cannot be read, is
// reported with file and line and skipped.
void LoadPenList(const std::string& listPath, std::string_view folder);

// The last entry named name (ignoring case), or null.
std::shared_ptr<PenTexture> FindPen(std::string_view name);

} // namespace bc
