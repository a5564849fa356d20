#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bc::test {

// A fresh, empty game folder under the system's temporary folder that becomes
// the game folder (g_strGamePath and the file layer) and is deleted afterwards.
class TempGameFolder {
public:
    TempGameFolder();
    ~TempGameFolder();
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    // Writes a file at a path relative to the root ("Info/Data.txt", exact
    // case, "/" separators), creating its folders.
    void Write(std::string_view relative, std::string_view bytes) const;
    // The file's bytes, or "<missing>".
    std::string Read(std::string_view relative) const;
    // The full game path of a data path: g_strGamePath followed by gamePath.
    std::string Full(std::string_view gamePath) const;

private:
    std::filesystem::path m_root;
};

// A fresh folder for the player's files, named as the data directory of the
// game folder that is set again: the game folder then stands for one that
// cannot be written. Afterwards the game folder keeps its own files again.
class TempPlayerFolder {
public:
    explicit TempPlayerFolder(const TempGameFolder& game);
    ~TempPlayerFolder();
    TempPlayerFolder(const TempPlayerFolder&) = delete;
    TempPlayerFolder& operator=(const TempPlayerFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    // The file's bytes at a path relative to the root, or "<missing>".
    std::string Read(std::string_view relative) const;

private:
    const TempGameFolder& m_game;
    std::filesystem::path m_root;
};

// Every file under a folder with its bytes, one "PATH=BYTES" line each in
// sorted order: a picture of a folder to compare before and after.
std::string FolderSnapshot(const std::filesystem::path& folder);

// The bytes of a real file (empty when it cannot be read).
std::string ReadRealFile(const std::filesystem::path& path);

} // namespace bc::test
