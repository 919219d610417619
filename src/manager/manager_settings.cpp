/*
 * Fills ManagerConfig from the [Options] and [Development Options] sections of QV.INI, writes
 * [Options] keys back, and picks the manager's screen class. The readers fall back to fixed
 * defaults, while each write loads the file, sets its keys and saves it.
 */
#include "manager/manager_settings.h"

#include "state/config.h"

namespace quorvel::manager {

namespace {

constexpr std::string_view kOptions = "Options";

std::filesystem::path iniPath(const std::filesystem::path& programFolder) {
    return programFolder / state::kConfigFileName;
}

}  // namespace

ManagerConfig readManagerConfig(const platform::IniFile& ini) {
    ManagerConfig c;
    c.SymbolNo = ini.readInteger(kOptions, "SymbolNo", 0);
    c.BiddingSystemNS = ini.readString(kOptions, "BiddingSystemNS", "ACS");
    c.BiddingSystemEW = ini.readString(kOptions, "BiddingSystemEW", "ACS");
    c.Language = ini.readInteger(kOptions, "Language", 0);
    c.ShowInfoBid = ini.readInteger(kOptions, "ShowInfoBid", 1);
    c.ScreenSizeMax = ini.readInteger(kOptions, "ScreenSizeMax", 2);
    c.SykAdvancedBtn = ini.readInteger("Development Options", "SykAdvancedBtn", 0);
    c.SykTestMode = ini.readInteger("Development Options", "SykTestMode", 0);
    return c;
}

ManagerConfig loadManagerConfig(const std::filesystem::path& programFolder) {
    auto ini = platform::IniFile::load(iniPath(programFolder));
    // Any failed load gives the default-constructed config, whose member defaults equal the
    // fallbacks that readManagerConfig passes for each key.
    return ini ? readManagerConfig(ini.value()) : ManagerConfig{};
}

Status writeOptionsKeys(const std::filesystem::path& programFolder,
                        const std::vector<OptionsValue>& values) {
    auto ini = platform::IniFile::load(iniPath(programFolder));
    // A load failure returns its error before any key is set, so nothing is saved.
    if (!ini) return ini.error();
    for (const OptionsValue& v : values) ini.value().writeString(kOptions, v.key, v.value);
    return ini.value().save();
}

Status writeOptionsKey(const std::filesystem::path& programFolder, std::string_view key,
                       std::string value) {
    // A single key goes through the list writer as a one-element list.
    return writeOptionsKeys(programFolder, {{key, std::move(value)}});
}

int managerScreenClass(int desktopWidth, int desktopHeight, int screenSizeMax) {
    // The limits sit one below 768 and 1024, so 1024x768 reaches class 2. With ScreenSizeMax 1 the
    // same desktop drops to class 1, so the setting caps the class.
    if (desktopHeight >= 767 && desktopWidth >= 1023 && screenSizeMax >= 2) return 2;
    if (desktopHeight >= 599 && desktopWidth >= 799 && screenSizeMax >= 1) return 1;
    return 0;
}

}  // namespace quorvel::manager
