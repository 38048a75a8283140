// Silencing the audio libraries' start-up diagnostics: OpenAL Soft through its log level, the
// ALSA library (which prints its own errors to stderr) through its error handler.
#include "quiet_audio_start.h"

#include <cstdlib>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace kobalux {

namespace {

#if defined(__linux__)

// The shape of ALSA's snd_lib_error_handler_t.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

using SetAlsaErrorHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));

void quietAlsaErrors() {
    // The handle is kept for the life of the process: the handler lives in the library, which
    // OpenAL shares whether it loads ALSA itself or through another library.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (alsa == nullptr) return;
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
        reinterpret_cast<SetAlsaErrorHandler>(set)(ignoreAlsaError);
    }
}

#else

void quietAlsaErrors() {}

#endif

}  // namespace

void quietAudioStart() {
    static bool done = false;
    if (done) return;
    done = true;
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) return;
#if defined(_WIN32)
    _putenv_s("ALSOFT_LOGLEVEL", "0");
#else
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
    quietAlsaErrors();
}

}  // namespace kobalux
