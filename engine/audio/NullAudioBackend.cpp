// NullAudioBackend: the silent device used when no sound device opens (CI, servers) or
// WK_AUDIO=null asks for silence. It hands out voice ids so the system's bookkeeping runs
// the same way as with a real device.
#include "engine/audio/AudioBackend.h"

namespace wk {
namespace {

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool isNull() const override { return true; }
    VoiceId Start(const std::shared_ptr<const AudioClip>&, float, const VoiceParams&) override {
        if (++next_ == 0) ++next_;
        return next_;
    }
    void Update(VoiceId, const VoiceParams&) override {}
    void Stop(VoiceId) override {}
    void SetListener(const Vec3&, const Vec3&, const Vec3&) override {}

private:
    VoiceId next_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> AudioBackend::CreateNull() { return std::make_unique<NullAudioBackend>(); }

}  // namespace wk
