// The sound bank's voice logic over a fake backend that logs every call: three voices per
// sound used in turn, stop-submit-start on each press, silent sounds, failures and the order
// of release.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sound/sound_bank.h"
#include "wave_builder.h"

namespace kobalux {
namespace {

using Log = std::vector<std::string>;

struct FakeSettings {
    // Nineteen sounds with three voices each need 57, so the default limit is not reached unless a
    // test lowers it.
    int voiceLimit = 1000;  // voices the backend can make in all
    bool submitFails = false;
    // At 0 nothing is refused, since the default resources are mono.
    uint16_t unplayableChannels = 0;  // createBuffer refuses sounds with this channel count
};

class FakeBackend : public SoundBackend {
public:
    // The settings are copied here, so a test has to change them before the bank is initialised.
    FakeBackend(std::shared_ptr<Log> log, FakeSettings settings)
        : log_(std::move(log)), settings_(settings) {}
    // The bank owns the backend while the test reads the log, so the log is shared: this last
    // entry can still be read once the backend is gone.
    ~FakeBackend() override { log_->push_back("close"); }

    // A refused sound writes no log entry and uses up no number, so the next accepted sound takes
    // the handle it would have had.
    std::optional<Buffer> createBuffer(const WaveSound& sound) override {
        if (sound.format.channels == settings_.unplayableChannels) return std::nullopt;
        log_->push_back("buffer b" + std::to_string(buffers_));
        return buffers_++;
    }
    // Voices are numbered from 0 across all sounds and their creation is not logged; at the limit
    // every further request fails.
    std::optional<Voice> createVoice(const WaveFormat&) override {
        if (voices_ == settings_.voiceLimit) return std::nullopt;
        return voices_++;
    }
    void stopVoice(Voice v) override { log_->push_back("stop v" + std::to_string(v)); }
    bool submitBuffer(Voice v, Buffer b) override {
        // The attempt is logged even when it is going to fail, so a test can tell a failed
        // submission from one that was not made.
        log_->push_back("submit v" + std::to_string(v) + " b" + std::to_string(b));
        return !settings_.submitFails;
    }
    void startVoice(Voice v) override { log_->push_back("start v" + std::to_string(v)); }
    void destroyVoice(Voice v) override { log_->push_back("destroy v" + std::to_string(v)); }
    void destroyBuffer(Buffer b) override { log_->push_back("destroy b" + std::to_string(b)); }

private:
    std::shared_ptr<Log> log_;
    FakeSettings settings_;
    int buffers_ = 0;
    int voices_ = 0;
};

// Nineteen good resources, one sample each, except those the test replaces.
struct Resources {
    // Indexed by sound number, which is the resource id less FirstSoundResourceId.
    std::vector<std::vector<uint8_t>> files =
        std::vector<std::vector<uint8_t>>(SoundCount, testing::monoWave({100, -100}));
    std::vector<int> asked;

    ReadResource reader() {
        return [this](int id) {
            // Recorded before the range check, so an id outside the nineteen would show up in the
            // list as well.
            asked.push_back(id);
            const int n = id - FirstSoundResourceId;
            return n >= 0 && n < SoundCount ? files[static_cast<size_t>(n)]
                                            : std::vector<uint8_t>{};
        };
    }
};

struct SoundBankTest : ::testing::Test {
    std::shared_ptr<Log> log = std::make_shared<Log>();
    FakeSettings settings;
    Resources resources;
    SoundBank bank;

    OpenSoundBackend opener() {
        // The settings are read when the bank opens its output, not when this function is called,
        // so each opening gets a backend with the current settings and fresh counters.
        return [this] { return std::make_unique<FakeBackend>(log, settings); };
    }
    bool init() {
        const bool ok = initSoundBank(bank, resources.reader(), opener());
        // Drops the entries for buffer creation, so the tests that follow compare only what
        // happens after initialisation.
        log->clear();
        return ok;
    }
};

Log playLog(const std::string& voice, const std::string& buffer) {
    return {"stop " + voice, "submit " + voice + " " + buffer, "start " + voice};
}

Log concat(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(SoundBankTest, ReadsTheNineteenResourcesAndGivesEachSoundABufferAndThreeVoices) {
    ASSERT_TRUE(initSoundBank(bank, resources.reader(), opener()));
    std::vector<int> ids;
    for (int id = 200; id <= 218; ++id) ids.push_back(id);
    EXPECT_EQ(resources.asked, ids);
    ASSERT_EQ(bank.sounds.size(), 19u);
    for (int n = 0; n < SoundCount; ++n) {
        const BankSound& s = bank.sounds[static_cast<size_t>(n)];
        EXPECT_EQ(s.buffer, std::optional<SoundBackend::Buffer>(n));
        // Voices are handed out sound by sound, so sound 2 holds 6, 7 and 8.
        EXPECT_EQ(s.voices, (std::vector<SoundBackend::Voice>{3u * n, 3u * n + 1, 3u * n + 2}));
        EXPECT_EQ(s.next, 0);
    }
}

// RESET (sound 16: voices 48-50, buffer 16) four times with key 5 between: the key does not
// move RESET's turn, and the fourth press stops, refills and restarts the first voice.
TEST_F(SoundBankTest, RoundRobinOverThreeVoicesTheFourthPressReusesTheFirst) {
    ASSERT_TRUE(init());
    playSound(bank, Sound::ResetKey);
    playSound(bank, Sound::ResetKey);
    playSound(bank, keySound(5));
    playSound(bank, Sound::ResetKey);
    playSound(bank, Sound::ResetKey);
    EXPECT_EQ(*log, concat({playLog("v48", "b16"), playLog("v49", "b16"), playLog("v15", "b5"),
                            playLog("v50", "b16"), playLog("v48", "b16")}));
    // Four presses from turn 0 go 1, 2, 0, 1; key 5 counts in its own sound's turn only.
    EXPECT_EQ(bank.sounds[16].next, 1);
}

TEST_F(SoundBankTest, WithFewerVoicesTheTurnWrapsSooner) {
    settings.voiceLimit = 2;  // sound 0 gets two voices, every other sound none
    ASSERT_TRUE(init());
    for (int i = 0; i < 3; ++i) playSound(bank, keySound(0));
    // Key 1 has a buffer but no voice, so this press must add nothing to the log.
    playSound(bank, keySound(1));
    EXPECT_EQ(*log, concat({playLog("v0", "b0"), playLog("v1", "b0"), playLog("v0", "b0")}));
}

TEST_F(SoundBankTest, AFailedSubmissionSkipsTheStartButTheTurnMovesOn) {
    settings.submitFails = true;
    ASSERT_TRUE(init());
    playSound(bank, Sound::PowerOn);
    playSound(bank, Sound::PowerOn);
    // Sound 17 owns voices 51 to 53. The second press uses v52 although v51 was not started, which
    // shows that the turn advances whatever the submission returns.
    EXPECT_EQ(*log, (Log{"stop v51", "submit v51 b17", "stop v52", "submit v52 b17"}));
}

TEST_F(SoundBankTest, MissingMalformedOrUnplayableResourcesSilenceOnlyTheirSounds) {
    settings.unplayableChannels = 2;
    resources.files[3].clear();
    // Twelve bytes with the right marks but no chunk after them, so there is neither a format nor
    // any samples.
    resources.files[4] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    // A well-formed stereo file: it is the backend that refuses this one, through
    // unplayableChannels.
    resources.files[6] = testing::riffWave({testing::pcmFmt(2), {"data", {1, 2, 3, 4}}});
    ASSERT_TRUE(init());
    for (int n : {3, 4, 6}) {
        EXPECT_TRUE(bank.sounds[static_cast<size_t>(n)].voices.empty()) << n;
        playSound(bank, keySound(n));
    }
    EXPECT_TRUE(log->empty());
    playSound(bank, keySound(5));
    // Sounds 0 to 2 take b0 to b2 and v0 to v8, and 3 and 4 take nothing, so sound 5 gets b3 and
    // v9. A voice made for a silent sound would shift these numbers.
    EXPECT_EQ(*log, playLog("v9", "b3"));  // buffers and voices are numbered past the gaps
}

TEST_F(SoundBankTest, WithoutAnOutputInitFailsAndEveryPlayIsSilent) {
    for (int n = 0; n < SoundCount; ++n) playSound(bank, static_cast<Sound>(n));  // before init
    EXPECT_FALSE(initSoundBank(bank, resources.reader(), [] { return nullptr; }));
    // The output is opened before any resource is read, so a failed opening costs no reads.
    EXPECT_TRUE(resources.asked.empty());
    EXPECT_EQ(bank.backend, nullptr);
    for (int n = 0; n < SoundCount; ++n) playSound(bank, static_cast<Sound>(n));
    // Releasing a bank that has no backend must be harmless.
    releaseSoundBank(bank);
    EXPECT_TRUE(log->empty());
}

TEST_F(SoundBankTest, ReleaseDestroysVoicesThenBuffersThenTheOutputAndSilencesTheBank) {
    // Sound 1 keeps the single voice it could get, so release has to cope with sounds holding
    // three, one or no voices.
    settings.voiceLimit = 4;  // sound 0 has voices 0-2, sound 1 has voice 3
    ASSERT_TRUE(init());
    releaseSoundBank(bank);
    Log expected{"destroy v0", "destroy v1", "destroy v2", "destroy v3"};
    // All nineteen buffers are expected, including those of the seventeen sounds left without a
    // voice.
    for (int b = 0; b < SoundCount; ++b) expected.push_back("destroy b" + std::to_string(b));
    // Logged by the backend's destructor, so it proves that the bank gave up its ownership, and
    // did so after the handles were destroyed.
    expected.push_back("close");
    EXPECT_EQ(*log, expected);
    EXPECT_TRUE(bank.sounds.empty());
    log->clear();
    // Neither a play nor a second release may reach the destroyed backend.
    playSound(bank, keySound(0));
    releaseSoundBank(bank);
    EXPECT_TRUE(log->empty());
}

TEST_F(SoundBankTest, InitAgainReleasesTheEarlierOutputFirst) {
    ASSERT_TRUE(init());
    // Called directly because init() would clear the log that this test examines.
    ASSERT_TRUE(initSoundBank(bank, resources.reader(), opener()));
    ASSERT_GE(log->size(), 58u);
    EXPECT_EQ((*log)[0], "destroy v0");
    // Entries 0 to 56 destroy the 57 voices and 57 to 75 the 19 buffers, which puts "close" at 76
    // and the new backend's first buffer at 77.
    EXPECT_EQ((*log)[57 + 19 - 1], "destroy b18");
    EXPECT_EQ((*log)[57 + 19], "close");
    EXPECT_EQ((*log)[57 + 19 + 1], "buffer b0");
}

}  // namespace
}  // namespace kobalux
