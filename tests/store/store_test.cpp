// The behaviour every store shares, run against each implementation.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#ifdef __EMSCRIPTEN__
#include "platform/store/web_store.h"
#else
#include "platform/store/sqlite_store.h"
#endif
#include "store/temp_dir.h"

namespace {

using engine::Store;

// One kind of store under test. Calling make again with the same directory must find the earlier
// data if persistent is true.
struct Backend {
    const char* name;
    bool persistent;
    std::function<std::unique_ptr<Store>(const TempDir&)> make;
};

const Backend kBackends[] = {
    {"Memory", false, [](const TempDir&) { return std::make_unique<engine::MemoryStore>(); }},
#ifdef __EMSCRIPTEN__
    // The browser's local storage; each test has keys of its own, and reopening finds them again.
    {"Web", true,
     [](const TempDir& dir) -> std::unique_ptr<Store> {
         // The temporary directory's name serves as the key prefix, which keeps tests apart and
         // stays the same when the store is reopened.
         return std::make_unique<engine::WebStore>("store_test/" + dir.Path().filename().string() + "/");
     }},
#else
    {"Sqlite", true,
     [](const TempDir& dir) -> std::unique_ptr<Store> {
         std::string error;
         auto store = engine::SqliteStore::Open(dir.Path() / "progress.db", error);
         // The lambda must return a value, so it cannot use ASSERT; SetUp stops the test if the
         // store is null.
         EXPECT_TRUE(store) << error;
         return store;
     }},
#endif
};

class StoreTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // Clearing comes before opening, so errors logged while opening count as well.
        engine::Log::Clear();
        store_ = GetParam().make(dir_);
        ASSERT_TRUE(store_);
    }
    // No test here may log an error, so absent keys and reads of the wrong kind have to be
    // answered quietly.
    void TearDown() override { EXPECT_TRUE(engine::Log::Errors().empty()); }
    // Runs the checks on the open store and, for a store kept in a file, again after reopening it,
    // so answers from a read cache and from the file are both checked.
    void CheckNowAndAfterReopen(const std::function<void()>& checks) {
        checks();
        if (!GetParam().persistent) return;
        // The old store is closed before the new one opens, so the second pass reads what was
        // really kept.
        store_.reset();
        store_ = GetParam().make(dir_);
        ASSERT_TRUE(store_);
        SCOPED_TRACE("after reopening");
        checks();
    }
    // Members are destroyed in reverse order, so the store closes before its directory object
    // goes.
    TempDir dir_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, AbsentKeysGiveTheDefault) {
    EXPECT_FALSE(store_->HasKey("level.3"));
    EXPECT_EQ(store_->GetInt("level.3", 17), 17);
    EXPECT_EQ(store_->GetString("level.3", "none"), "none");
    EXPECT_FALSE(store_->HasKey("level.3")) << "a read must not create the key";
}

TEST_P(StoreTest, IntsRoundTripAndOverwrite) {
    // The smallest int comes last on purpose: it is the value the check after reopening expects
    // under "stars".
    for (int v : {0, 1, -1, 3, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        store_->SetInt("stars", v);
        // The default 42 is not among the values, so a lost write cannot pass.
        EXPECT_EQ(store_->GetInt("stars", 42), v);
    }
    store_->SetInt("best", 5);
    store_->SetInt("best", 9);
    CheckNowAndAfterReopen([&] {
        EXPECT_EQ(store_->GetInt("best", 0), 9);
        EXPECT_EQ(store_->GetInt("stars", 0), std::numeric_limits<int>::min()) << "keys do not leak into each other";
    });
}

TEST_P(StoreTest, KindChangeReplacesTheValue) {
    store_->SetInt("k", 7);
    store_->SetString("k", "seven");
    // Asking for the wrong kind gives the default, not a conversion or the old 7.
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    EXPECT_EQ(store_->GetString("k", "d"), "seven");
    store_->SetInt("k", 8);
    store_->SetString("digits", "123");
    CheckNowAndAfterReopen([&] {
        EXPECT_EQ(store_->GetString("k", "d"), "d");
        EXPECT_EQ(store_->GetInt("k", -1), 8);
        // A text of digits stays a text.
        EXPECT_EQ(store_->GetInt("digits", -1), -1);
        EXPECT_EQ(store_->GetString("digits", ""), "123");
        EXPECT_TRUE(store_->HasKey("digits"));
    });
}

// Keys and values that would break a store that pasted them into SQL text, or mangled bytes.
TEST_P(StoreTest, AwkwardKeysAndValuesRoundTrip) {
    // The text with a zero byte needs its length: 3 + 1 + 6 = 10. Without it the key would be just
    // "nul", which the last checks expect to be absent.
    const std::string awkward[] = {
        "",
        "it's",
        "say \"hi\"",
        "a;b;c",
        "x'); DROP TABLE entries; --",
        "' OR '1'='1",
        "%_*?",
        "ÄÖü €ß 日本語 🙂",
        std::string("nul\0inside", 10),
        std::string(5000, 'z'),
    };
    int i = 0;
    for (const auto& key : awkward) {
        store_->SetString(key, "text:" + key);
        // Each key gets a numbered partner, 0 to 9, so two awkward keys that fell together would
        // show a wrong number.
        store_->SetInt(key + "#n", i++);
    }
    store_->SetString("empty", "");
    CheckNowAndAfterReopen([&] {
        // The count starts again inside the lambda because the checks may run twice.
        int n = 0;
        for (const auto& key : awkward) {
            EXPECT_TRUE(store_->HasKey(key)) << key;
            EXPECT_EQ(store_->GetString(key, "?"), "text:" + key) << key;
            EXPECT_EQ(store_->GetInt(key + "#n", -1), n++) << key;
        }
        EXPECT_FALSE(store_->HasKey("nul")) << "a key must not be cut at a zero byte";
        EXPECT_TRUE(store_->HasKey("empty"));
        // A stored empty text is a value of its own and must not be taken for a missing key.
        EXPECT_EQ(store_->GetString("empty", "default"), "");
    });
}

// The backend's name ends each test's name, so it must be unique and made only of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, testing::ValuesIn(kBackends),
                         [](const testing::TestParamInfo<Backend>& info) { return info.param.name; });

}  // namespace
