#include "game/persistence/NewGameSettingsStore.h"

#include "game/persistence/Settings.h"
#include "platform/ProgramFolder.h"

namespace tesselino {

NewGameSettings ReadNewGameSettings()
{
    NewGameSettings s;
    s.MotifPath = ReadSetting("lastGame_Picture");
    if (s.MotifPath.empty())
        s.MotifPath = ProgramFolder() + "katze.jpg";
    s.SegmentSize = ReadIntSetting("lastGame_SegmentSize", 80);
    s.EffectDepth = ReadIntSetting("lastGame_EffectDepth", 2);
    s.EffectIntensity = ReadIntSetting("lastGame_EffectIntensity", 2);
    return s;
}

void RememberNewGameSettings(const NewGameSettings& settings)
{
    // Settings that cannot be written only cost the next dialog its defaults.
    (void)WriteSetting("lastGame_Picture", settings.MotifPath);
    (void)WriteIntSetting("lastGame_SegmentSize", settings.SegmentSize);
    (void)WriteIntSetting("lastGame_EffectDepth", settings.EffectDepth);
    (void)WriteIntSetting("lastGame_EffectIntensity", settings.EffectIntensity);
}

bool ShrinkLargeMotifs() { return ReadSetting("MotiveVerkleinern") != "0"; }

void SetShrinkLargeMotifs(bool shrink)
{
    if (!WriteSetting("MotiveVerkleinern", shrink ? "1" : "0")) {
        // Like the other dialog values: a setting that cannot be written only
        // costs the next start its choice.
    }
}

}  // namespace tesselino
