// Decoding the nineteen sounds into the bank, the round robin over each sound's voices, and
// the release in reverse order of creation.
#include "sound_bank.h"

namespace kobalux {

namespace {

// Each early return leaves the sound without voices, which is how playSound recognises a silent
// one.
void fillSound(SoundBackend& backend, BankSound& sound, const std::vector<uint8_t>& resource) {
    std::optional<WaveSound> wave = parseWaveResource(resource);
    if (!wave) return;
    sound.wave = std::move(*wave);
    sound.buffer = backend.createBuffer(sound.wave);
    if (!sound.buffer) return;
    for (int i = 0; i < VoicesPerSound; ++i) {
        // A voice that cannot be made is skipped, so the list may hold fewer than VoicesPerSound.
        if (std::optional<SoundBackend::Voice> voice = backend.createVoice(sound.wave.format)) {
            sound.voices.push_back(*voice);
        }
    }
    sound.next = 0;
}

}  // namespace

SoundBank::~SoundBank() {
    releaseSoundBank(*this);
}

bool initSoundBank(SoundBank& bank, const ReadResource& readResource,
                   const OpenSoundBackend& openBackend) {
    // Releasing first means that a failed open leaves an empty bank, not the earlier one.
    releaseSoundBank(bank);
    std::unique_ptr<SoundBackend> backend = openBackend();
    if (!backend) return false;
    bank.backend = std::move(backend);
    bank.sounds.resize(SoundCount);
    for (int n = 0; n < SoundCount; ++n) {
        const Sound sound = static_cast<Sound>(n);
        fillSound(*bank.backend, bank.sounds[static_cast<size_t>(n)],
                  readResource(soundResourceId(sound)));
    }
    return true;
}

void playSound(SoundBank& bank, Sound sound) {
    const size_t n = static_cast<size_t>(soundNumber(sound));
    // A negative number would turn into a huge size_t and fail this range test as well.
    if (!bank.backend || n >= bank.sounds.size()) return;
    BankSound& s = bank.sounds[n];
    if (s.voices.empty()) return;
    const int count = static_cast<int>(s.voices.size());
    // With three voices the turns run 0, 1, 2, 0; with one, always 0.
    const SoundBackend::Voice voice = s.voices[static_cast<size_t>(s.next % count)];
    s.next = (s.next + 1) % count;
    bank.backend->stopVoice(voice);
    // The buffer is present here, because fillSound makes voices only after it has one.
    if (bank.backend->submitBuffer(voice, *s.buffer)) bank.backend->startVoice(voice);
}

void releaseSoundBank(SoundBank& bank) {
    if (bank.backend) {
        // All voices go before the first buffer: OpenAL refuses to delete a buffer that is still
        // queued on a source.
        for (BankSound& sound : bank.sounds) {
            for (SoundBackend::Voice voice : sound.voices) bank.backend->destroyVoice(voice);
            sound.voices.clear();
        }
        for (BankSound& sound : bank.sounds) {
            if (sound.buffer) bank.backend->destroyBuffer(*sound.buffer);
        }
    }
    // Also reached without a backend, so a second release, as from the destructor, does no harm.
    bank.sounds.clear();
    bank.backend.reset();
}

}  // namespace kobalux
