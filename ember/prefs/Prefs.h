// Prefs: the game's persistent preference store, one SQLite database (WAL journal, synchronous=NORMAL).
// - Every set is its own committed write before it returns, so killing the game right after loses nothing; only a
//   power cut can drop the last few writes (NORMAL skips the sync at each commit).
// - A key holds one kind of value: int, float or string. Reading it as another kind gives the default; a set of
//   another kind replaces both the value and its kind. HasKey is true whatever the kind.
// - Keys and string values are UTF-8 and a float is never NaN: bad input is logged as an error and stores nothing.
// - Before Open, after Close or after an Open that failed, calls work on an in-memory store opened on first use, so
//   the game always has a store. IsOpen tells whether a store asked for by Open or OpenInMemory is in use.
// - A store file that cannot be opened, is not a database, has another schema or fails its integrity check is
//   logged, moved aside to "<file>.corrupt-<N>" (with its -wal and -shm files, never overwriting an earlier one) and
//   replaced by a fresh store. A folder that cannot be created, or cannot be written and holds no store, is logged
//   and preferences stay in memory.
// - A good store that cannot be written (the file or its folder is read-only) is copied into memory with a
//   warning: its values are played, nothing new is saved and the file is left as it was.
// - One game at a time: Open locks the store's folder until Close. A folder another game has locked, or a file
//   another program keeps locked past a short wait, is reported and Open returns InUse, with no store open.
// - The game's thread only.
#pragma once

#include "ember/prefs/PrefsEntry.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class Object;

class Prefs {
public:
    Prefs() = delete;

    enum class OpenResult { Writable, ReadOnly, InMemory, InUse };

    // Creates the file and its folders when missing.
    static OpenResult Open(const std::filesystem::path& file);
    static void OpenInMemory();
    static void Close();
    static bool IsOpen();
    // True when sets reach a store file that can be written; false while preferences live in memory only.
    static bool SavesToDisk();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    // A stored value the game cannot use is told of once per key and message while the store is open: the game
    // reads its saves afresh wherever it needs them, and one bad value is one problem to the player.
    static void WarnBadValue(std::string_view key, std::string_view message, const Object* context = nullptr);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Every key the getters can read, by key in byte order; values no getter would return are left out.
    static std::vector<PrefsEntry> Entries();
    // Sets each entry's key to its value.
    static void SetEntries(const std::vector<PrefsEntry>& entries);
};

} // namespace ember
