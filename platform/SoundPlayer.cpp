#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QtGlobal>

#include <algorithm>

namespace platform {
namespace {

class MediaSoundPlayer final : public SoundPlayer {
public:
    explicit MediaSoundPlayer(const FolderItem& file) {
        mPlayer.setAudioOutput(&mOutput);
        mPlayer.setSource(QUrl::fromLocalFile(QString::fromStdString(file.NativePathText())));
        SetVolume(mVolume);
    }

    void Play(bool looping) override {
        // Without a sound device the media framework fails while it plays: nothing is started.
        if (QMediaDevices::defaultAudioOutput().isNull())
            return;
        mPlayer.setLoops(looping ? QMediaPlayer::Infinite : 1);
        mPlayer.setPosition(0);
        mPlayer.play();
    }
    void Stop() override { mPlayer.stop(); }
    bool IsPlaying() const override {
        return mPlayer.playbackState() == QMediaPlayer::PlayingState &&
               mPlayer.error() == QMediaPlayer::NoError;
    }
    int Volume() const override { return mVolume; }
    void SetVolume(int volume) override {
        mVolume = volume;
        mOutput.setVolume(static_cast<float>(std::clamp(volume, 0, 100)) / 100.0F);
    }

private:
    QAudioOutput mOutput;
    QMediaPlayer mPlayer;
    int mVolume = 100;
};

} // namespace

std::shared_ptr<SoundPlayer> SoundPlayer::Open(const FolderItem& file) {
    if (!file.Exists())
        return nullptr;
    // The program plays through the FFmpeg backend of the media framework, which the installed
    // packages bring complete; the GStreamer backend fails when its plug-ins are missing.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return std::make_shared<MediaSoundPlayer>(file);
}

} // namespace platform
