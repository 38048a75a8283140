// The OpenAL backend. A voice is an AL source fed through its buffer queue, so that stopping
// keeps its place and a submitted buffer waits behind what the source still has to play:
// stopping pauses the source, submitting drops the buffers it has finished and queues the new
// one, starting plays on from where the source was paused (or from the new buffer when the
// source had run out).
#include "openal_backend.h"

#include <al.h>
#include <alc.h>

#include <cstdint>
#include <vector>

#include "quiet_audio_start.h"

namespace kobalux {

namespace {

// The AL format of 8- or 16-bit PCM with one or two channels; 0 for anything else.
ALenum alFormat(const WaveFormat& format) {
    if (format.channels == 1 && format.bitsPerSample == 8) return AL_FORMAT_MONO8;
    if (format.channels == 1 && format.bitsPerSample == 16) return AL_FORMAT_MONO16;
    if (format.channels == 2 && format.bitsPerSample == 8) return AL_FORMAT_STEREO8;
    if (format.channels == 2 && format.bitsPerSample == 16) return AL_FORMAT_STEREO16;
    return 0;
}

class OpenAlBackend final : public SoundBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    ~OpenAlBackend() override {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::optional<Buffer> createBuffer(const WaveSound& sound) override {
        const ALenum format = alFormat(sound.format);
        const size_t frameSize = size_t{sound.format.channels} * sound.format.bitsPerSample / 8;
        if (format == 0 || sound.format.samplesPerSecond == 0) return std::nullopt;
        // AL takes whole frames only; a data chunk cut short may end inside one.
        const size_t bytes = sound.samples.size() / frameSize * frameSize;
        if (bytes == 0 || bytes > static_cast<size_t>(INT32_MAX)) return std::nullopt;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return std::nullopt;
        alBufferData(buffer, format, sound.samples.data(), static_cast<ALsizei>(bytes),
                     static_cast<ALsizei>(sound.format.samplesPerSecond));
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return std::nullopt;
        }
        return buffer;
    }

    std::optional<Voice> createVoice(const WaveFormat&) override {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return std::nullopt;
        // Heard from where the listener stands, unattenuated, whatever the listener does.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        return source;
    }

    void stopVoice(Voice voice) override { alSourcePause(voice); }

    bool submitBuffer(Voice voice, Buffer buffer) override {
        alGetError();
        ALint processed = 0;
        alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
        if (processed > 0) {
            std::vector<ALuint> done(static_cast<size_t>(processed));
            alSourceUnqueueBuffers(voice, processed, done.data());
        }
        ALuint name = buffer;
        alSourceQueueBuffers(voice, 1, &name);
        return alGetError() == AL_NO_ERROR;
    }

    void startVoice(Voice voice) override { alSourcePlay(voice); }

    void destroyVoice(Voice voice) override {
        ALuint source = voice;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);  // empties the queue
        alDeleteSources(1, &source);
    }

    void destroyBuffer(Buffer buffer) override {
        ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }

private:
    ALCdevice* device_;
    ALCcontext* context_;
};

}  // namespace

std::unique_ptr<SoundBackend> openOpenAlBackend() {
    quietAudioStart();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace kobalux
