// The real program in tmux, flooded at the drive prompt with sixteen thousand keys
// that are no drive letter: the first is rejected, the prompt asks again and throws
// the rest away, and the next key, typed once the flood is in, is taken at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/e2e/ConfigRun.h"

namespace zr::e2e {
namespace {

constexpr int kKeys = 16000;
constexpr int kKeysPerCommand = 4000;  // what one tmux command carries comfortably
const Entries kStoredEntries = {"\x1b@", "\x0c", "", "", " 3", " 5", "Y", "N"};

TEST(Flood, KeysTypedAheadOfThePromptAreThrownAwayAndTheNextKeyCounts) {
    ZR_REQUIRE_TMUX();
    ConfigRun::Options options;
    options.driveBFile = configFileOf(kStoredEntries);  // read at once: no defaults message
    ConfigRun run(options);
    ASSERT_TRUE(run.start()) << run.lastError();
    ASSERT_TRUE(run.readingWith(10, 20, kDrivePrompt)) << run.session().dump();

    const auto started = std::chrono::steady_clock::now();
    for (int sent = 0; sent < kKeys; sent += kKeysPerCommand) run.session().sendText(std::string(kKeysPerCommand, 'x'));
    // Each prompt throws away what waits in two short pauses, however much it is, and
    // waits for a key again; a flush that paused for every key would leave the prompt
    // deaf for half a minute.
    ASSERT_TRUE(run.readingWith(25, 1, kInvalidDrive, 5s)) << "still busy with the flood\n" << run.session().dump();
    const auto ready = std::chrono::steady_clock::now();
    RecordProperty("milliseconds_from_the_flood_to_the_prompt",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(ready - started).count()));
    ASSERT_TRUE(run.session().pressUntil({"b"}, [&] { return run.session().waitForText(kHeader, 0ms); }, 2))
        << "the drive letter was not taken after the flood\n" << run.session().dump();
    EXPECT_EQ(run.session().row(5).substr(0, 19), "PRINT INIT = 27  64") << "drive B was read";

    ASSERT_TRUE(run.atField(1)) << run.session().dump();
    run.session().sendKeys({"Escape"});
    const auto status = run.session().waitForExit();
    ASSERT_TRUE(status.has_value()) << run.session().dump();
    EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace zr::e2e
