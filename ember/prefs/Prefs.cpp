/*
 * Keeps preferences as key and value rows in one SQLite store: a file, a memory copy of a file
 * that cannot be written, or memory alone. Open locks the folder, tries the file, copies it if
 * only writing is impossible, and moves a damaged or foreign one aside to start afresh. A get or
 * set passes through For, which checks the key and falls back to a memory store when none is
 * connected, then runs a prepared statement inside a Call. The store and folder lock are globals
 * without a mutex, and connections use NOMUTEX, so calls must not overlap between threads.
 */
#include "ember/prefs/Prefs.h"

#include "ember/core/Debug.h"
#include "ember/core/ProcessState.h"
#include "ember/platform/SaveSync.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <system_error>

namespace ember {

namespace fs = std::filesystem;

namespace {

constexpr int kApplicationId = 0x454D4252; // "EMBR": tells our store apart from any other SQLite file
constexpr const char* kSchemaVersion = "1";
// The text Check's query must build from the table: name, type and primary-key position of each
// column. A change to the table in CreateSchema has to be made here too, or the game would refuse
// its own files.
constexpr const char* kColumns = "key TEXT 1,value ANY 0";

// First column of the first row of `sql` as text, empty when there is no row.
int ReadOne(sqlite3* db, const char* sql, std::string& out) {
    out.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            // A NULL column gives a null pointer and leaves `out` empty, just as a missing row
            // does; both still return SQLITE_OK.
            if (const unsigned char* text = sqlite3_column_text(statement, 0))
                out = reinterpret_cast<const char*>(text);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    // Finalizing accepts the null that a failed prepare leaves, so one path frees the statement,
    // and rc keeps the earlier result.
    sqlite3_finalize(statement);
    return rc;
}

// Offset of the first byte that breaks UTF-8 (overlong forms and surrogates count), or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // C0 and C1 are outside the range because they could only begin overlong forms of
            // ASCII.
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 followed by 80 to 9F would be overlong, so E0 A0 80 (U+0800) is the smallest
            // form; ED followed by A0 to BF would be a surrogate.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // The same for four bytes: F0 below 90 is overlong, and F4 above 8F would pass
            // U+10FFFF, the last code point.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        // A sequence cut short by the end of the text is reported at its lead byte, before the
        // loop could read past the end.
        if (text.size() - i < length) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // Only the second byte has a narrowed range; later ones take the full 80 to BF. The
            // offset returned is the lead byte's, so the text before it is valid and can be
            // quoted.
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// The valid start of a bad text is quoted so that the log itself stays readable.
std::string Utf8Problem(std::string_view text, std::size_t bad) {
    return "starting \"" + std::string(text.substr(0, bad)) + "\" is not valid UTF-8 at byte " + std::to_string(bad);
}

// A path as an SQLite URI spells it: the characters a URI gives a meaning to are escaped.
std::string UriPath(const fs::path& file) {
    std::string escaped;
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        // A literal % has to be escaped as well, or SQLite would decode a name that holds "%20".
        // "a#1.db" becomes "a%231.db", since # is 0x23.
        if (c == '%' || c == '?' || c == '#' || byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            escaped += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Resets its statement when the call ends, so the prepared statement is ready for the next call.
class Call {
public:
    explicit Call(sqlite3_stmt* statement) : statement(statement) {}
    Call(sqlite3_stmt* statement, std::string_view key) : statement(statement) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the key's bytes must
        // outlive the Call. Reset does not clear a binding; each keyed Call binds its own key
        // before the step.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    // Runs after the caller's return value is built, so text read from the current row is still
    // valid while it is copied. It also ends the read that an unfinished SELECT holds open.
    ~Call() { sqlite3_reset(statement); }

    sqlite3_stmt* const statement;
};

// What went wrong, with flags that steer Prefs::Open: readOnly leads to a memory copy, busy to
// InUse, and fileAtFault to moving the file aside. Busy is looked at before fileAtFault, so a
// locked file stays where it is.
struct Failure {
    std::string what; // empty when nothing failed
    bool fileAtFault = false;
    bool busy = false;     // another program holds the file's lock past the wait
    bool readOnly = false; // a good file that cannot be written
};

// How long a call waits for another program's short lock on the file before it gives up.
constexpr int kBusyWaitMs = 1000;

// An extended code carries its primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and 261
// & 0xFF is 5, SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

// Owns the connection and its prepared statements; a null db means closed. A failed OpenFile or
// OpenCopy leaves its connection for the caller to Close before the next open, while OpenMemory
// closes its own.
class Store {
public:
    ~Store() { Close(); }

    bool IsConnected() const { return db != nullptr; }
    // A file that takes writes, not memory and not a file opened for reading only.
    bool WritesFile() const {
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        return file != nullptr && *file != '\0' && sqlite3_db_readonly(db, "main") == 0;
    }

    Failure OpenFile(const fs::path& file) {
        name = '"' + file.string() + '"';
        // A failed open blames the file only if something stands at the path; symlink_status does
        // not follow links, so a dangling link counts as something.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return {"cannot be opened: " + ErrorText(), fs::exists(fs::symlink_status(file))};
        sqlite3_busy_timeout(db, kBusyWaitMs);
        // A damaged file is moved aside exactly as found: closing must not fold its journal into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // SQLite falls back to a read-only connection when the file is write-protected, so the
        // open above can succeed and only this tells.
        if (sqlite3_db_readonly(db, "main") == 1) return {"cannot be written", false, false, true};
        bool fresh = false;
        if (Failure failure = Check(fresh); !failure.what.empty()) return failure;
        // The file has proved good, so closing may fold the journal into it again. That leaves one
        // complete file, which OpenCopy can later read without a journal.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (fresh && !CreateSchema()) return Failed("cannot be created: ", false);
        std::string mode;
        if (const int rc = ReadOne(db, "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK || mode != "wal")
            return {"cannot use a write-ahead journal: " + (rc != SQLITE_OK ? ErrorText() : "journal mode " + mode),
                    IsDamage(rc), IsBusy(rc)};
        // With a write-ahead journal, NORMAL does not sync at each commit: a power cut can lose
        // the latest commits but does not corrupt the database.
        if (sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK || !Prepare())
            return Failed("cannot be set up: ", IsDamage(sqlite3_errcode(db)));
        return {};
    }

    // A good file that cannot be written is copied into memory: its values are played and the file is left as
    // it was.
    Failure OpenCopy(const fs::path& file) {
        name = '"' + file.string() + '"';
        // Closed cleanly, the file holds every value and is read as it stands, with no journal files made beside it.
        const bool journal = fs::exists(fs::symlink_status(file.string() + "-wal"));
        // immutable=1 turns off locking and change detection and would leave a journal's commits
        // unseen, so it is added only without one: "saves/p.db" then opens as
        // "file:saves/p.db?mode=ro&immutable=1".
        const std::string uri = "file:" + UriPath(file) + "?mode=ro" + (journal ? "" : "&immutable=1");
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK)
            return Failed("cannot be opened for reading: ", false);
        sqlite3_busy_timeout(db, kBusyWaitMs);
        bool fresh = false;
        if (Failure failure = Check(fresh); !failure.what.empty()) return failure;
        sqlite3* memory = nullptr;
        if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite can hand back a connection even when opening fails, and it still has to be
            // closed. The file's own connection stays in db for the caller's Close.
            sqlite3_close(memory);
            return {"cannot be copied: out of memory", false};
        }
        sqlite3_backup* copy = sqlite3_backup_init(memory, "main", db, "main");
        // A step of -1 copies all pages at once, so success is SQLITE_DONE, not SQLITE_OK. A
        // failed init returns null and leaves its error on the destination, and finish accepts
        // that null.
        const int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(memory);
        sqlite3_backup_finish(copy);
        sqlite3_close(db);
        // From here db is the copy and the file is closed, so the message below is made from rc
        // and not from the connection.
        db = memory;
        if (rc != SQLITE_DONE)
            return {"cannot be copied: " + std::string(sqlite3_errstr(rc)), IsDamage(rc), IsBusy(rc)};
        // An empty file copies as an empty database, so the table is made in memory only.
        if ((fresh && !CreateSchema()) || !Prepare()) return Failed("cannot be set up: ", false);
        return {};
    }

    bool OpenMemory() {
        name = "the in-memory store";
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            CreateSchema() && Prepare())
            return true;
        // Logged before Close, which drops the connection that ErrorText reads from.
        Debug::LogError("Prefs: cannot open " + name + ": " + ErrorText());
        Close();
        return false;
    }

    void Close() {
        // Statements go first, because sqlite3_close refuses a connection that still has some.
        // Null statements and a null connection are accepted, so Close also works on a half-opened
        // or already closed store.
        for (sqlite3_stmt** statement : {&select, &upsert, &remove, &removeAll, &selectAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close(db);
        db = nullptr;
        requested = false;
        warned.clear();
    }

    // True the first time this store is told of this bad value.
    bool FirstWarning(std::string_view key, std::string_view message) {
        std::string told(key);
        // The NUL keeps the two parts distinct: key "ab" with message "c" and key "a" with message
        // "bc" would otherwise be one entry.
        told.append(1, '\0').append(message);
        return warned.insert(std::move(told)).second;
    }

    // Steps a read; false when the key is missing or the read failed (which is logged).
    bool Found(sqlite3_stmt* statement, std::string_view key) {
        // On true the statement stays on its row, and the caller reads the columns before its Call
        // resets it.
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Report("read key \"" + std::string(key) + '"');
        return false;
    }

    // Steps a write; `action` ("write", "delete") names it in the log when it fails.
    void Write(sqlite3_stmt* statement, std::string_view key, const char* action) {
        // Outside an explicit transaction each write is its own, committed by the time the step
        // returns SQLITE_DONE.
        if (sqlite3_step(statement) != SQLITE_DONE) {
            Report(action + std::string(" key \"") + std::string(key) + '"');
            return;
        }
        SaveSync::Committed();
    }

    void Report(const std::string& action) {
        Debug::LogError("Prefs: cannot " + action + " in " + name + ": " + ErrorText());
    }

    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    bool requested = false; // opened by Open or OpenInMemory rather than on first use

private:
    static bool IsDamage(int rc) { return (rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT; }

    Failure Failed(const std::string& what, bool fileAtFault) const {
        return {what + ErrorText(), fileAtFault, IsBusy(db ? sqlite3_errcode(db) : 0)};
    }

    std::string ErrorText() const {
        // A failed open leaves db null only when SQLite could not allocate the connection.
        if (!db) return "out of memory";
        std::string text = sqlite3_errmsg(db);
        if (const int error = sqlite3_system_errno(db)) text += std::string(" (") + std::strerror(error) + ')';
        return text;
    }

    // Reads before it writes anything, so a foreign or damaged file is left as it was.
    Failure Check(bool& fresh) {
        std::string id, version, objects, columns, integrity;
        // Each query runs only if the one before went well, so rc holds the first failure. SQLite
        // puts off reading the file until a query needs it, so damage may show here rather than at
        // the open.
        int rc = ReadOne(db, "PRAGMA application_id", id);
        if (rc == SQLITE_OK) rc = ReadOne(db, "PRAGMA user_version", version);
        if (rc == SQLITE_OK) rc = ReadOne(db, "SELECT count(*) FROM sqlite_schema", objects);
        if (rc == SQLITE_OK)
            rc = ReadOne(db,
                         "SELECT group_concat(name || ' ' || type || ' ' || pk, ',') FROM pragma_table_info('prefs')",
                         columns);
        if (rc == SQLITE_OK) rc = ReadOne(db, "PRAGMA integrity_check(1)", integrity);
        if (rc != SQLITE_OK)
            return {"cannot be read: " + ErrorText(), IsDamage(rc) || (rc & 0xFF) == SQLITE_CANTOPEN, IsBusy(rc)};
        if (integrity != "ok") {
            std::replace(integrity.begin(), integrity.end(), '\n', ' '); // one log line
            return {"failed its integrity check: " + integrity, true};
        }
        // A new or zero-byte file has no objects and both numbers at 0. Another program's database
        // with tables in it is not fresh even if its id is 0, and the id check below refuses it.
        fresh = objects == "0" && id == "0" && version == "0";
        if (fresh) return {};
        if (id != std::to_string(kApplicationId))
            return {"has the wrong schema: it is not a preference store (application id " + id + ")", true};
        if (version != kSchemaVersion)
            return {"has the wrong schema: version " + version + ", where this game reads version " + kSchemaVersion,
                    true};
        if (columns != kColumns)
            return {"has the wrong schema: its prefs table has the columns (" + columns + "), expected (" + kColumns +
                        ")",
                    true};
        return {};
    }

    // Small pages, set before the first write: each commit appends one page to the journal, and a checkpoint's
    // stall grows with the journal's size.
    bool CreateSchema() {
        // The page size must precede the transaction, as it takes effect only while the database
        // is empty. Ids and table commit together, so an interrupted creation leaves no half-made
        // schema. In a STRICT table an ANY column keeps each value's type as bound, which lets the
        // getters tell integers, floats and text apart.
        const std::string sql =
            "PRAGMA page_size = 1024; BEGIN; PRAGMA application_id = " + std::to_string(kApplicationId) +
            "; PRAGMA user_version = " + kSchemaVersion +
            "; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, "
            "WITHOUT ROWID; COMMIT;";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare() {
        const auto prepare = [this](const char* sql, sqlite3_stmt*& statement) {
            return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
        };
        // Stops at the first statement that fails; Close finalizes those already made.
        return prepare("SELECT value FROM prefs WHERE key = ?1", select) &&
               prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       upsert) &&
               prepare("DELETE FROM prefs WHERE key = ?1", remove) && prepare("DELETE FROM prefs", removeAll) &&
               prepare("SELECT key, value FROM prefs ORDER BY key", selectAll);
    }

    sqlite3* db = nullptr;
    std::string name;             // how messages name the store
    std::set<std::string> warned; // bad values already told of: key, NUL, message
};

Store store;
int folderLock = -1; // the store's folder, locked while a game uses it

// A store opened on first use outlives the run that used it: the next run would read its values.
const bool registered =
    ProcessState::Register({"saves", &Prefs::Close, [] {
                                // Asked first, because Entries below would itself open a memory
                                // store.
                                if (!store.IsConnected()) return std::string("closed");
                                return std::string(Prefs::IsOpen() ? "open" : "opened on first use") +
                                       (Prefs::SavesToDisk() ? " on disk, " : " in memory, ") +
                                       std::to_string(Prefs::Entries().size()) + " keys";
                            }});

void ReleaseFolder() {
    if (folderLock >= 0) ::close(folderLock); // closing drops the lock
    folderLock = -1;
}

// Opens a memory store on first use but leaves `requested` false, so calls work while IsOpen still
// says no. That store lasts until Close.
Store* Current() {
    if (!store.IsConnected() && !store.OpenMemory()) return nullptr;
    return &store;
}

// The store for a call on `key`, or none when the key is bad or no store can be had.
Store* For(std::string_view key, const char* action) {
    // Checked before Current, so a bad key never causes a store to be opened.
    if (const std::size_t bad = FirstInvalidUtf8(key); bad != std::string_view::npos) {
        Debug::LogError("Prefs: the key " + Utf8Problem(key, bad) + "; it was not " + action);
        return nullptr;
    }
    return Current();
}

// The first free "<file>.corrupt-<N>", so that an earlier casualty is never overwritten.
fs::path CorruptName(const fs::path& file) {
    const auto taken = [](const std::string& path) { return fs::exists(fs::symlink_status(path)); };
    for (int n = 1;; ++n) {
        const std::string candidate = file.string() + ".corrupt-" + std::to_string(n);
        // All three names must be free, since MoveAside moves the journals under the same number:
        // a leftover ".corrupt-1-wal" alone makes the next file ".corrupt-2".
        if (!taken(candidate) && !taken(candidate + "-wal") && !taken(candidate + "-shm")) return candidate;
    }
}

// Moves the file with its journal files: a journal left behind would be replayed into the fresh store.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const fs::path target = CorruptName(file);
    fs::rename(file, target, error);
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path journal = file.string() + suffix;
        // After one failed rename the rest are skipped, and the error keeps Open from starting a
        // fresh store beside an old journal.
        if (!error && fs::exists(fs::symlink_status(journal))) fs::rename(journal, target.string() + suffix, error);
    }
    return target;
}

} // namespace

// Whenever the result is InMemory the store is left closed; the next get or set then opens a
// memory store through Current.
Prefs::OpenResult Prefs::Open(const fs::path& file) {
    // Drops our own folder lock as well: flock belongs to the open descriptor, so a second open in
    // the same process would otherwise find the folder in use.
    Close();
    // A bare "prefs.db" has an empty parent path, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string named = "Prefs: the store \"" + file.string() + "\" ";
    if (error) {
        Debug::LogError("Prefs: cannot create the folder \"" + folder.string() + "\" for the store \"" + file.string() +
                        "\": " + error.message() + "; preferences are kept in memory");
        return OpenResult::InMemory;
    }
    // One game per folder: a second one playing the same saves would undo the first one's progress.
    folderLock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock >= 0 && ::flock(folderLock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ReleaseFolder();
        Debug::LogError(named + "is in use by another running game");
        return OpenResult::InUse;
    }
    // SQLite makes its journal files beside the store, so a writable file is not enough; the
    // folder must take new files too.
    const bool folderWritable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    const bool present = fs::exists(fs::symlink_status(file));
    if (!folderWritable && !present) {
        Debug::LogError("Prefs: cannot write to the folder \"" + folder.string() + "\" of the store \"" +
                        file.string() + "\": " + std::strerror(errno) + "; preferences are kept in memory");
        return OpenResult::InMemory;
    }
    // An unwritable folder skips OpenFile and reports the same readOnly failure, so both cases
    // meet in the copy below.
    Failure failure = folderWritable ? store.OpenFile(file) : Failure{"cannot be written", false, false, true};
    if (failure.what.empty()) {
        store.requested = true;
        return OpenResult::Writable;
    }
    store.Close();
    if (failure.readOnly) {
        const std::string why = folderWritable ? "cannot be written" : "is in a folder that cannot be written";
        // Replaces the first failure, so the branches below judge what went wrong with the copy.
        failure = store.OpenCopy(file);
        if (failure.what.empty()) {
            store.requested = true;
            Debug::LogWarning(named + why + ": its progress is played but no new progress will be saved");
            return OpenResult::ReadOnly;
        }
        store.Close();
    }
    if (failure.busy) {
        Debug::LogError(named + failure.what + "; it is locked by another program");
        return OpenResult::InUse;
    }
    // Moving a file aside renames it within its folder, so a damaged file in an unwritable folder
    // stays in place.
    if (!failure.fileAtFault || !folderWritable) {
        Debug::LogError(named + failure.what + "; preferences are kept in memory");
        return OpenResult::InMemory;
    }
    const fs::path moved = MoveAside(file, error);
    if (error) {
        Debug::LogError(named + failure.what + ", and it cannot be moved aside to \"" + moved.string() +
                        "\": " + error.message() + "; preferences are kept in memory");
        return OpenResult::InMemory;
    }
    Debug::LogError(named + failure.what + "; moved it aside to \"" + moved.string() + "\" and started a fresh store");
    // The path is free now, so Check finds a fresh file and the schema is created.
    failure = store.OpenFile(file);
    if (failure.what.empty()) {
        store.requested = true;
        return OpenResult::Writable;
    }
    store.Close();
    Debug::LogError(named + "cannot be created afresh: " + failure.what + "; preferences are kept in memory");
    return OpenResult::InMemory;
}

void Prefs::OpenInMemory() {
    Close();
    // Set after Close, which clears the flag; it stays false if even memory cannot be opened.
    store.requested = store.OpenMemory();
}

void Prefs::Close() {
    store.Close();
    ReleaseFolder();
}

bool Prefs::IsOpen() { return store.IsConnected() && store.requested; }

bool Prefs::SavesToDisk() { return IsOpen() && store.WritesFile(); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    Store* const s = For(key, "read");
    if (!s) return defaultValue;
    const Call call(s->select, key);
    // Nothing is converted between types: a value stored by SetFloat or SetString gives the
    // default here.
    if (!s->Found(call.statement, key) || sqlite3_column_type(call.statement, 0) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(call.statement, 0);
    // SQLite integers have 64 bits, so a file may hold more than an int: 5000000000 gives the
    // default instead of wrapping to 705032704.
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) {
    Store* const s = For(key, "stored");
    if (!s) return;
    const Call call(s->upsert, key);
    sqlite3_bind_int(call.statement, 2, value);
    s->Write(call.statement, key, "write");
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    Store* const s = For(key, "read");
    if (!s) return defaultValue;
    const Call call(s->select, key);
    if (!s->Found(call.statement, key) || sqlite3_column_type(call.statement, 0) != SQLITE_FLOAT) return defaultValue;
    // A float widens to double exactly, so a value stored by SetFloat comes back unchanged.
    return static_cast<float>(sqlite3_column_double(call.statement, 0));
}

void Prefs::SetFloat(std::string_view key, float value) {
    Store* const s = For(key, "stored");
    if (!s) return;
    // SQLite turns a bound NaN into NULL, which the NOT NULL column would refuse; caught here, the
    // log names the real reason. Infinities pass.
    if (std::isnan(value)) {
        Debug::LogError("Prefs: cannot store NaN under the key \"" + std::string(key) + "\"; the key keeps its value");
        return;
    }
    const Call call(s->upsert, key);
    sqlite3_bind_double(call.statement, 2, value);
    s->Write(call.statement, key, "write");
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    Store* const s = For(key, "read");
    if (!s) return std::string(defaultValue);
    const Call call(s->select, key);
    if (!s->Found(call.statement, key) || sqlite3_column_type(call.statement, 0) != SQLITE_TEXT)
        return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(call.statement, 0));
    // The length comes from the column, so text with a NUL inside comes back whole.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(call.statement, 0))) : std::string();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Store* const s = For(key, "stored");
    if (!s) return;
    // Only the value is checked here, as For has already checked the key. A refused value leaves
    // any earlier one under the key in place.
    if (const std::size_t bad = FirstInvalidUtf8(value); bad != std::string_view::npos) {
        Debug::LogError("Prefs: the value for the key \"" + std::string(key) + "\" " + Utf8Problem(value, bad) +
                        "; it was not stored");
        return;
    }
    const Call call(s->upsert, key);
    sqlite3_bind_text(call.statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    s->Write(call.statement, key, "write");
}

bool Prefs::HasKey(std::string_view key) {
    Store* const s = For(key, "read");
    if (!s) return false;
    const Call call(s->select, key);
    // The value's type is not looked at, so this can be true for a key whose typed getter still
    // returns its default.
    return s->Found(call.statement, key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store* const s = For(key, "deleted");
    if (!s) return;
    const Call call(s->remove, key);
    // Deleting a key that is not there also steps to SQLITE_DONE, so it passes without a message.
    s->Write(call.statement, key, "delete");
}

void Prefs::DeleteAll() {
    Store* const s = Current();
    if (!s) return;
    const Call call(s->removeAll);
    if (sqlite3_step(call.statement) != SQLITE_DONE) s->Report("delete every key");
}

void Prefs::WarnBadValue(std::string_view key, std::string_view message, const Object* context) {
    // Uses the store directly, so a warning never opens one. Close forgets what was told, and the
    // same bad value is reported again afterwards.
    if (store.FirstWarning(key, message)) Debug::LogWarning(message, context);
}

// Lists what the getters could return, in key order. Rows they would refuse are left out without a
// message.
std::vector<PrefsEntry> Prefs::Entries() {
    std::vector<PrefsEntry> entries;
    Store* const s = Current();
    if (!s) return entries;
    const Call call(s->selectAll);
    sqlite3_stmt* const row = call.statement;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        PrefsEntry entry;
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        entry.key.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 1);
            // Inside the switch, continue goes on to the next row, so the entry is never added.
            if (value < INT_MIN || value > INT_MAX) continue;
            entry.intValue = static_cast<int>(value);
            break;
        }
        case SQLITE_FLOAT:
            entry.kind = PrefsEntry::Kind::Float;
            entry.floatValue = static_cast<float>(sqlite3_column_double(row, 1));
            break;
        case SQLITE_TEXT: {
            entry.kind = PrefsEntry::Kind::String;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            entry.stringValue.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
            break;
        }
        // Blobs have no kind in PrefsEntry and are skipped.
        default: continue;
        }
        entries.push_back(std::move(entry));
    }
    // A failed step ends the loop too; the rows read before it are still returned.
    if (rc != SQLITE_DONE) s->Report("read every key");
    return entries;
}

// Adds or overwrites the listed keys and leaves others alone. Each entry is a separate commit, so
// a refused one does not stop or undo the rest.
void Prefs::SetEntries(const std::vector<PrefsEntry>& entries) {
    for (const PrefsEntry& e : entries) {
        switch (e.kind) {
        case PrefsEntry::Kind::Int: SetInt(e.key, e.intValue); break;
        case PrefsEntry::Kind::Float: SetFloat(e.key, e.floatValue); break;
        case PrefsEntry::Kind::String: SetString(e.key, e.stringValue); break;
        }
    }
}

} // namespace ember
