/*
 * Checks the static Prefs store from the outside, first in memory and then on real SQLite files in
 * a temporary folder made for each test. Typed values go in through Set and come back through Get,
 * while Sql, ReadBytes and Listing look at the disk without going through Prefs. Prefs holds one
 * current store for the whole process, so the order of Open, Close and the sets between them
 * decides where a value lands. The last tests fork a second process that holds the store open
 * until it is killed, to check locking and durability.
 */
#include "ember/prefs/Prefs.h"

#include "ember/core/Application.h"
#include "support/FreshProcess.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace ember {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;

// Defaults that no case stores, so a default can be told from a stored value.
const Value kDefaults[] = {-12345, -1.5f, std::string("default")};

// Picks the setter from the alternative the variant holds. get_if gives null for the other kinds,
// so the last branch is reached only with a string and std::get cannot throw there.
void Set(const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value))
        Prefs::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        Prefs::SetFloat(key, *f);
    else
        Prefs::SetString(key, std::get<std::string>(value));
}

// Reads the key as the kind with the given variant index.
Value Get(const std::string& key, std::size_t kind) {
    // The case numbers follow the order of the alternatives in Value: 0 is int, 1 is float, and
    // anything else reads as a string. Reordering Value or kDefaults means changing this switch
    // too.
    switch (kind) {
    case 0: return Prefs::GetInt(key, std::get<int>(kDefaults[0]));
    case 1: return Prefs::GetFloat(key, std::get<float>(kDefaults[1]));
    default: return Prefs::GetString(key, std::get<std::string>(kDefaults[2]));
    }
}

// A file that is not there gives an empty string and no error, because a stream that failed to
// open is at its end at once. The tests use this to compare journals that may not exist.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed at the end of
// the statement and the bytes can be read back as soon as this returns. The folder must exist
// already.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on each run, so a failure can be repeated; different seeds
// keep two pieces of junk apart.
std::string Junk(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Runs SQL on the file through a connection of its own, as another program would; returns the first value read.
// With `keepJournal` the write stays in the -wal file, as after a crash.
std::string Sql(const fs::path& file, const std::string& sql, bool keepJournal = false) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string first;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // When the last connection to a store closes, SQLite normally copies the -wal file into the
    // main file and deletes it. Turning that off leaves the change in the journal alone.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keepJournal ? 1 : 0, nullptr);
    // Only the first statement in the string is compiled, since the pointer to the rest is passed
    // as null.
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // One step is enough: a statement without rows runs to its end here, and a query stops at its
    // first row. No row, or a NULL in the first column, leaves the result empty.
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        first = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The statement has to go first, because sqlite3_close refuses to close a connection that
    // still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return first;
}

// Gives each test an empty folder of its own and a store path inside it. The file itself is not
// created, so a test decides whether Prefs finds nothing, a good store or a damaged one.
class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters in place, so the pattern must be a
        // string that can be changed, and it holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "prefs.sqlite3";
    }

    void TearDown() override { fs::remove_all(folder); }

    // The errors logged while `action` ran, one a line.
    static std::string ErrorsDuring(const std::function<void()>& action) {
        std::string errors;
        const int listener = Application::logMessageReceived.Add(
            [&errors](const std::string& message, const std::string&, LogType type) {
                if (type == LogType::Error) errors += message + '\n';
            });
        // The listener holds a reference to the local string, so it is added just before the
        // action and removed before the string is returned; left in place it would write to a dead
        // object.
        action();
        Application::logMessageReceived.Remove(listener);
        return errors;
    }

    testing_support::FreshProcess process;
    fs::path folder;
    fs::path file;
};

// Covers the ends of the int and float ranges, empty keys and values, text outside ASCII, and
// quotes that would break SQL built by pasting strings. The last two keys differ only after a zero
// byte: were keys cut there, the string would replace the 5 under "nul". Their lengths, 9 and 3,
// are given because a plain literal would end at that zero.
const std::vector<std::pair<std::string, Value>> kCases = {
    {"Level", 1},
    {"Attempts", 0},
    {"lowest", INT_MIN},
    {"highest", INT_MAX},
    {"Player Currency", 1234.5f},
    {"tenth", 0.1f},
    {"smallest", FLT_TRUE_MIN},
    {"largest", -FLT_MAX},
    {"endless", INFINITY},
    {"", std::string("under the empty key")},
    {"empty", std::string()},
    {"Ключ ✓", std::string("значение 🔥")},
    {"x'); DROP TABLE prefs; --", std::string("a \"quoted\" 'value'")},
    {"nul", 5},
    {std::string("nul\0after", 9), std::string("a\0b", 3)},
};

TEST_F(PrefsTest, ReadsBackEveryValueAndItsKindInMemoryAndAfterReopeningTheFile) {
    // All values are stored before the first is read, so a key that overwrites another shows up as
    // a wrong value. Comparing variants checks the kind as well as the content.
    for (const auto& [key, value] : kCases) Set(key, value);
    for (const auto& [key, value] : kCases) EXPECT_EQ(Get(key, value.index()), value) << "key \"" << key << '"';

    // None of the folders between the test folder and the file exist yet, so Open has to create
    // them.
    const fs::path nested = folder / "not" / "yet" / "there" / "prefs.sqlite3";
    Prefs::Open(nested);
    ASSERT_TRUE(Prefs::IsOpen());
    // Stored again because the newly opened file does not take over what was held in memory. After
    // the Close and Open below, the values can come only from the file.
    for (const auto& [key, value] : kCases) Set(key, value);
    Prefs::Close();
    Prefs::Open(nested);
    for (const auto& [key, value] : kCases) EXPECT_EQ(Get(key, value.index()), value) << "key \"" << key << '"';
}

TEST_F(PrefsTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", 1), 1);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Prefs::HasKey("missing"));
}

TEST_F(PrefsTest, AKeyReadAsAnotherKindGivesTheDefaultUntilSetAsThatKind) {
    // All three look like 5, so a store that converted between kinds would return 5 where the
    // default is expected.
    const Value stored[] = {5, 5.0f, std::string("5")};
    for (const Value& value : stored) {
        Set("key", value);
        EXPECT_TRUE(Prefs::HasKey("key"));
        // With 5.0f stored, index 1, the int read must give -12345, the float read 5 and the
        // string read "default". The key is reused, so each later set also replaces a value of
        // another kind.
        for (std::size_t kind = 0; kind < std::size(kDefaults); ++kind)
            EXPECT_EQ(Get("key", kind), kind == value.index() ? value : kDefaults[kind])
                << "stored kind " << value.index() << ", read as kind " << kind;
    }
}

TEST_F(PrefsTest, DeleteKeyRemovesOneKeyAndDeleteAllEvery) {
    Prefs::SetInt("Level", 3);
    Prefs::SetFloat("Player Currency", 10);
    Prefs::SetInt("Fire Damage", 2);

    Prefs::DeleteKey("Level");
    // Deleting a key that was never set must do no harm to the others.
    Prefs::DeleteKey("never set");
    EXPECT_FALSE(Prefs::HasKey("Level"));
    EXPECT_EQ(Prefs::GetInt("Level", 1), 1);
    EXPECT_EQ(Prefs::GetFloat("Player Currency"), 10.0f);

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("Player Currency"));
    EXPECT_FALSE(Prefs::HasKey("Fire Damage"));
    // The store must still take new values after it has been emptied.
    Prefs::SetInt("Level", 4);
    EXPECT_EQ(Prefs::GetInt("Level"), 4);
}

TEST_F(PrefsTest, BadInputIsRefusedWithAnErrorThatNamesIt) {
    Prefs::SetFloat("Player Currency", 10);
    Prefs::SetString("note", "kept");
    // Each action is one refused call, and each error is a part of the message it must log. The
    // byte numbers count from 0 to the start of the bad sequence: "Lev" fills bytes 0 to 2, so the
    // bad byte is 3, and "cut " fills 0 to 3, so the four-byte character that lacks its last byte
    // is reported at 4.
    const struct {
        std::function<void()> action;
        std::string error;
    } cases[] = {
        {[] { Prefs::SetFloat("Player Currency", NAN); }, "cannot store NaN under the key \"Player Currency\""},
        {[] { Prefs::SetInt("Lev\xFFl", 2); },
         "the key starting \"Lev\" is not valid UTF-8 at byte 3; it was not stored"},
        {[] { Prefs::GetInt("\xC0\xAF"); }, "the key starting \"\" is not valid UTF-8 at byte 0; it was not read"},
        {[] { Prefs::SetString("note", "ok\xED\xA0\x80"); },
         "the value for the key \"note\" starting \"ok\" is not valid UTF-8 at byte 2"},
        {[] { Prefs::SetString("note", "cut \xF0\x9F\x94"); },
         "the value for the key \"note\" starting \"cut \" is not valid UTF-8 at byte 4"},
    };
    for (const auto& c : cases) EXPECT_NE(ErrorsDuring(c.action).find(c.error), std::string::npos) << c.error;
    // A refused set leaves the earlier value in place.
    EXPECT_EQ(Prefs::GetFloat("Player Currency"), 10.0f);
    EXPECT_EQ(Prefs::GetString("note"), "kept");
}

TEST_F(PrefsTest, ABadStoredValueIsToldOfOncePerKeyAndMessageUntilTheStoreOpensAgain) {
    testing_support::LogCapture log;
    const auto warnings = [&log] { return log.OfType(LogType::Warning).size(); };
    // A warning is new when the pair of key and message is new. "Level" with "level is text"
    // counts once however often it comes, the same key with "level is -4" makes 2, and the first
    // text under "Fire" makes 3.
    const struct {
        const char* key;
        const char* message;
        size_t total; // warnings so far
    } steps[] = {
        {"Level", "level is text", 1}, {"Level", "level is text", 1}, {"Level", "level is -4", 2},
        {"Fire", "level is text", 3},  {"Fire", "level is text", 3},
    };
    for (const auto& step : steps) {
        Prefs::WarnBadValue(step.key, step.message);
        EXPECT_EQ(warnings(), step.total) << step.key << ": " << step.message;
    }
    // Opening a store, in memory or from a file, forgets which warnings were given, so the same
    // pair counts again: 4 here and 5 after the next Open.
    Prefs::OpenInMemory();
    Prefs::WarnBadValue("Level", "level is text");
    EXPECT_EQ(warnings(), 4u) << "a store opened again is a new start";
    Prefs::Open(file);
    Prefs::WarnBadValue("Level", "level is text");
    EXPECT_EQ(warnings(), 5u);
}

TEST_F(PrefsTest, CallsBeforeOpenAndAfterCloseUseAStoreInMemory) {
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("Level", 4);
    EXPECT_EQ(Prefs::GetInt("Level"), 4);
    EXPECT_FALSE(Prefs::IsOpen());

    Prefs::Open(file);
    EXPECT_TRUE(Prefs::IsOpen());
    // What was set while no file was open stays out of the file.
    EXPECT_FALSE(Prefs::HasKey("Level"));
    Prefs::SetInt("Level", 5);
    Prefs::Close();

    EXPECT_FALSE(Prefs::IsOpen());
    // Close also drops the file's values from view: neither the 5 just saved nor the 4 from before
    // can be read.
    EXPECT_FALSE(Prefs::HasKey("Level"));
    Prefs::SetInt("Level", 6);
    EXPECT_EQ(Prefs::GetInt("Level"), 6);
    // The 6 went to memory only, so the file still holds the last value set while it was open. Sql
    // returns column text, hence "5" and not a number.
    EXPECT_EQ(Sql(file, "SELECT value FROM prefs WHERE key = 'Level'"), "5");
}

TEST_F(PrefsTest, EverySetIsCommittedToTheWriteAheadJournalBeforeItReturns) {
    Prefs::Open(file);
    Prefs::SetInt("Level", 3);
    Prefs::SetFloat("Player Currency", 99.5f);

    // Prefs still has the store open here. A second connection sees only committed data, so
    // finding the values shows that the sets were committed without waiting for Close.
    EXPECT_EQ(Sql(file, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Sql(file, "PRAGMA page_size"), "1024");
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(Sql(file, "SELECT value FROM prefs WHERE key = 'Level'"), "3");
    EXPECT_EQ(Sql(file, "SELECT value FROM prefs WHERE key = 'Player Currency'"), "99.5");
}

TEST_F(PrefsTest, ADamagedStoreIsReportedMovedAsideAsFoundAndReplaced) {
    // The name is also the case's folder, so the cases cannot meet each other's files. The damage
    // function leaves a bad store at the path it is given, and the problem is the text that Open
    // must report.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> damage;
        std::string problem;
    } cases[] = {
        {"junk", [](const fs::path& f) { WriteBytes(f, Junk(5000, 1)); }, "cannot be read: file is not a database"},
        {"short junk", [](const fs::path& f) { WriteBytes(f, "not a store"); },
         "cannot be read: file is not a database"},
        {"another program's database",
         [](const fs::path& f) { Sql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "has the wrong schema: it is not a preference store (application id 0)"},
        {"a later version",
         [](const fs::path& f) {
             Prefs::Open(f);
             Prefs::SetInt("Level", 9);
             Prefs::Close();
             // The journal is kept, so the new version number stands only in the -wal file. This
             // is the case that shows whether Open takes the journal into account and moves it
             // with the store.
             Sql(f, "PRAGMA user_version = 2", true);
         },
         "has the wrong schema: version 2, where this game reads version 1"},
        {"a broken page",
         [](const fs::path& f) {
             Prefs::Open(f);
             // 300 rows of 40 letters need at least 12000 bytes, well over the four pages required
             // below.
             for (int i = 0; i < 300; ++i) Prefs::SetString("key " + std::to_string(i), std::string(40, 'a' + i % 26));
             Prefs::Close();
             const std::size_t page = std::stoul(Sql(f, "PRAGMA page_size"));
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 4 * page);
             // Overwrites the third page. The first page, with the file header, stays whole, so
             // the file still opens as a database and the fault is left for the integrity check to
             // find.
             bytes.replace(2 * page, page, Junk(page, 2));
             WriteBytes(f, bytes);
         },
         "failed its integrity check"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path store = folder / c.name / "prefs.sqlite3";
        fs::create_directories(store.parent_path());
        c.damage(store);
        // Copied before Open, which moves these files away. A case without a journal gives an
        // empty string here and again for the moved one, so the comparison below holds for it too.
        const std::string found = ReadBytes(store), foundJournal = ReadBytes(store.string() + "-wal");
        const fs::path moved = store.string() + ".corrupt-1";

        const std::string log = ErrorsDuring([&] { Prefs::Open(store); });
        EXPECT_NE(log.find("the store \"" + store.string() + "\" " + c.problem), std::string::npos) << log;
        EXPECT_NE(log.find("moved it aside to \"" + moved.string() + "\" and started a fresh store"), std::string::npos)
            << log;
        EXPECT_EQ(ReadBytes(moved), found);
        EXPECT_EQ(ReadBytes(moved.string() + "-wal"), foundJournal);

        ASSERT_TRUE(Prefs::IsOpen());
        EXPECT_FALSE(Prefs::HasKey("Level"));
        Prefs::SetInt("Level", 2);
        Prefs::Close();
        // Opening the replacement a second time must log no error and give back the 2, which shows
        // that it is a sound store on disk and not just in memory.
        EXPECT_EQ(ErrorsDuring([&] { Prefs::Open(store); }), "");
        EXPECT_EQ(Prefs::GetInt("Level"), 2);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, AnEarlierMovedAsideStoreIsNeverOverwritten) {
    // Three different contents, so each moved file can be traced to the store it came from.
    const std::string first = Junk(3000, 3), firstJournal = Junk(100, 4), second = Junk(3000, 5);
    WriteBytes(file, first);
    WriteBytes(file.string() + "-wal", firstJournal);
    ErrorsDuring([&] { Prefs::Open(file); });
    Prefs::SetInt("Level", 2);
    Prefs::Close();
    // Damages the fresh store that took the first one's place. The number 1 is taken by now, so
    // the second must be moved to 2.
    WriteBytes(file, second);
    ErrorsDuring([&] { Prefs::Open(file); });

    EXPECT_EQ(ReadBytes(file.string() + ".corrupt-1"), first);
    // The -wal ending comes after the number, because SQLite looks for a journal under the
    // database's full name plus -wal. The moved pair can still be opened together.
    EXPECT_EQ(ReadBytes(file.string() + ".corrupt-1-wal"), firstJournal);
    EXPECT_EQ(ReadBytes(file.string() + ".corrupt-2"), second);
    // The 2 set earlier was in the store that the second junk overwrote, so the default comes
    // back.
    EXPECT_EQ(Prefs::GetInt("Level", 1), 1);
}

TEST_F(PrefsTest, AStoreThatCannotBeOpenedIsMovedAside) {
    // A folder at the store's own path cannot be opened as a database. It must be moved aside like
    // a damaged file, which frees the path for a fresh store.
    fs::create_directory(file);
    const std::string log = ErrorsDuring([&] { Prefs::Open(file); });
    EXPECT_NE(log.find("the store \"" + file.string() + "\" cannot be opened: unable to open database file"),
              std::string::npos)
        << log;
    EXPECT_TRUE(fs::is_directory(file.string() + ".corrupt-1"));
    EXPECT_TRUE(Prefs::IsOpen());
    Prefs::SetInt("Level", 3);
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
}

TEST_F(PrefsTest, AFolderThatCannotBeCreatedKeepsPreferencesInMemory) {
    const fs::path blocker = folder / "blocker";
    // A plain file stands where a folder is needed, so creating the folder fails even for root,
    // whom permissions would not stop.
    WriteBytes(blocker, "a file where the folder should be");
    const fs::path store = blocker / "data" / "prefs.sqlite3";

    const std::string log = ErrorsDuring([&] { Prefs::Open(store); });
    EXPECT_NE(log.find("cannot create the folder \"" + store.parent_path().string() + "\" for the store \"" +
                       store.string() + "\""),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("preferences are kept in memory"), std::string::npos) << log;
    // Not open means that no file is behind the store; sets and reads still work, in memory.
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("Level", 3);
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// Runs `action` as a user who may not write what this test's user created: as itself when that is not root, as
// nobody when it is (root may write anything).
void Unprivileged(const std::function<void()>& action) {
    const bool root = geteuid() == 0;
    if (root) {
        // Changes only the effective user. The real user stays root, which is what allows the
        // switch back after the action.
        ASSERT_EQ(seteuid(65534), 0);
    }
    action();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
}

// Sorted because a directory is read in no fixed order, and two listings are compared as whole
// vectors. Only the names directly in the folder are listed.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PrefsTest, AGoodStoreThatCannotBeWrittenIsPlayedFromWithAWarningAndLeftAsItWas) {
    const struct {
        const char* name;
        fs::perms folder;
        fs::perms file;
    } cases[] = {
        {"read-only file", fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
        {"read-only folder",
         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
             fs::perms::others_exec,
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
    };
    // mkdtemp makes a folder that only its owner may enter. Without this, the other user could not
    // reach the stores at all, and the test would see a different failure.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path store = folder / c.name / "prefs.sqlite3";
        // The good store is made with full rights, and Open creates its folder. Permissions are
        // taken away only after Close, and the bytes and names are recorded last, as the state
        // that must not change.
        Prefs::Open(store);
        Prefs::SetInt("Level", 7);
        Prefs::SetFloat("Player Currency", 12.5f);
        Prefs::Close();
        fs::permissions(store, c.file);
        fs::permissions(store.parent_path(), c.folder);
        const std::string bytes = ReadBytes(store);
        const std::vector<std::string> names = Listing(store.parent_path());

        std::vector<std::string> warnings;
        // Collects messages of each type, not just warnings, so an error or a plain message beside
        // the expected warning makes the count differ from 1.
        const int listener = Application::logMessageReceived.Add(
            [&warnings](const std::string& message, const std::string&, LogType type) {
                warnings.push_back((type == LogType::Warning ? "warning: " : "error: ") + message);
            });
        Unprivileged([&] {
            EXPECT_EQ(Prefs::Open(store), Prefs::OpenResult::ReadOnly);
            EXPECT_TRUE(Prefs::IsOpen());
            EXPECT_EQ(Prefs::GetInt("Level"), 7);
            EXPECT_EQ(Prefs::GetFloat("Player Currency"), 12.5f);
            // This set must be readable in the session but never reach the disk; the comparison of
            // the file's bytes below shows that.
            Prefs::SetInt("Level", 8);
            EXPECT_EQ(Prefs::GetInt("Level"), 8) << "the session goes on in memory";
            Prefs::Close();
        });
        Application::logMessageReceived.Remove(listener);
        ASSERT_EQ(warnings.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks how the message
        // begins.
        EXPECT_EQ(warnings[0].rfind("warning: Prefs: the store \"" + store.string() + "\" ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("no new progress will be saved"), std::string::npos) << warnings[0];
        EXPECT_EQ(ReadBytes(store), bytes);
        EXPECT_EQ(Listing(store.parent_path()), names) << "nothing moved aside, nothing added";
        fs::permissions(store.parent_path(), fs::perms::all);
    }
}

// Another game process on the same store: it opens it, makes its sets, says so and runs until it is killed.
struct OtherGame {
    // Stays -1 when the pipe or the fork failed, so check it before using the process.
    pid_t pid = -1;
    bool ready = false; // its sets have returned
};

OtherGame StartOtherGame(const fs::path& store, const std::function<void()>& sets) {
    // The child sends one byte through this pipe once its sets have returned, and the parent waits
    // for it. That replaces a sleep of guessed length.
    int channel[2];
    if (pipe(channel) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Prefs::Open(store);
        sets();
        const char done = 1;
        // _exit ends the child without running the exit handlers it inherited from the test
        // process.
        if (write(channel[1], &done, 1) != 1) _exit(1);
        // Keeps the store open without ever closing it. pause returns after a handled signal,
        // hence the loop.
        for (;;) pause();
    }
    // The parent must give up its own writing end before it reads. Otherwise a child that died
    // early would leave the pipe open and the read would wait forever.
    close(channel[1]);
    char done = 0;
    // A read of 0 bytes means that the child ended without reporting. After a failed fork, child
    // is -1 and the read is skipped.
    const bool ready = child > 0 && read(channel[0], &done, 1) == 1;
    close(channel[0]);
    return {child, ready};
}

// Ends it as a kill does; -1 when it could not be waited for, else its wait status.
int Kill(const OtherGame& game) {
    // The pid must be a real child: kill with -1 signals every process this user may signal.
    // Callers therefore assert that the pid is not negative first.
    kill(game.pid, SIGKILL);
    int status = 0;
    // Waiting also makes sure that the process is gone, and its file locks with it, before the
    // caller opens the store again.
    return waitpid(game.pid, &status, 0) == game.pid ? status : -1;
}

TEST_F(PrefsTest, AStoreAnotherRunningGameUsesIsRefusedNotReplacedByDefaults) {
    Prefs::Close(); // the child must not inherit an open connection
    const OtherGame other = StartOtherGame(file, [] { Prefs::SetInt("Level", 5); });
    ASSERT_GE(other.pid, 0);
    // Starts as a result the test does not expect, so the check for InUse passes only if Open
    // returned it.
    Prefs::OpenResult second = Prefs::OpenResult::Writable;
    const std::string log = ErrorsDuring([&] { second = Prefs::Open(file); });
    // Noted now and checked later: the child is killed before any check on the result, so a
    // failure cannot leave it running.
    const bool openWhileHeld = Prefs::IsOpen();
    ASSERT_NE(Kill(other), -1);
    ASSERT_TRUE(other.ready) << "the child ended before it opened the store";

    EXPECT_EQ(second, Prefs::OpenResult::InUse);
    EXPECT_FALSE(openWhileHeld);
    EXPECT_NE(log.find("the store \"" + file.string() + "\" is in use by another running game"), std::string::npos)
        << log;
    for (const std::string& name : Listing(folder))
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << "moved aside: " << name;
    // The store opens for writing with the child's 5 in it, so the refused attempt neither
    // replaced nor emptied it.
    EXPECT_EQ(Prefs::Open(file), Prefs::OpenResult::Writable) << "the lock ends with the game that held it";
    EXPECT_EQ(Prefs::GetInt("Level"), 5);
}

TEST_F(PrefsTest, ASetSurvivesAKillRightAfterItReturns) {
    Prefs::Close(); // the child must not inherit an open connection
    const OtherGame other = StartOtherGame(file, [] {
        Prefs::SetString("note", "kept");
        Prefs::SetFloat("Player Currency", 250.5f);
        // Level is set twice, so the test also shows that the later set wins after the kill.
        Prefs::SetInt("Level", 6);
        Prefs::SetInt("Level", 7);
    });
    ASSERT_GE(other.pid, 0);
    const int status = Kill(other);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(other.ready) << "the child ended before its sets returned";
    // Confirms that the signal ended the child, so it had no chance to close the store in an
    // orderly way.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // A store left open by a killed game must count as sound: no error, nothing moved aside, and
    // the sets that returned are there.
    EXPECT_EQ(ErrorsDuring([&] { Prefs::Open(file); }), "");
    EXPECT_EQ(Prefs::GetInt("Level"), 7);
    EXPECT_EQ(Prefs::GetFloat("Player Currency"), 250.5f);
    EXPECT_EQ(Prefs::GetString("note"), "kept");
}

} // namespace
} // namespace ember
