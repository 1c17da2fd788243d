#include "game/persistence/NewGameSettingsStore.h"

#include "game/persistence/Settings.h"
#include "platform/ProgramFolder.h"

#include <string>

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
    // One write of the key: each write waits for the disk.
    const RegistryValue values[] = {
        {"lastGame_Picture", settings.MotifPath},
        {"lastGame_SegmentSize", std::to_string(settings.SegmentSize)},
        {"lastGame_EffectDepth", std::to_string(settings.EffectDepth)},
        {"lastGame_EffectIntensity", std::to_string(settings.EffectIntensity)},
    };
    if (!WriteSettings(values)) {
        // Settings that cannot be written only cost the next dialog its defaults.
    }
}

bool ShrinkLargeMotifs()
{
    return ReadSetting("MotiveVerkleinern") != "0";
}

void SetShrinkLargeMotifs(bool shrink)
{
    if (!WriteSetting("MotiveVerkleinern", shrink ? "1" : "0")) {
        // Like the other dialog values: a setting that cannot be written only
        // costs the next start its choice.
    }
}

}  // namespace tesselino
