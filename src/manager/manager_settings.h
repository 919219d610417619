// The manager's configuration: the only QV.INI keys it reads, its screen class, and the
// two writers it needs (the selected system of a side at once, the notice flag at close).
// Each writer reads QV.INI afresh and changes only its own key, so that whatever the other
// programs wrote in the meantime stays as it is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"
#include "platform/result.h"

namespace quorvel::manager {

struct ManagerConfig {
    // [Options]
    int SymbolNo = 0;
    std::string BiddingSystemNS = "ACS";  // as written
    std::string BiddingSystemEW = "ACS";
    int Language = 0;
    int ShowInfoBid = 1;
    int ScreenSizeMax = 2;
    // [Development Options]
    int SykAdvancedBtn = 0;
    int SykTestMode = 0;
};

ManagerConfig readManagerConfig(const platform::IniFile& ini);

// Reads programFolder/QV.INI; a missing file gives the defaults, and so does one that
// cannot be read (the writers then refuse to replace it).
ManagerConfig loadManagerConfig(const std::filesystem::path& programFolder);

// Writes keys of [Options] into programFolder/QV.INI, in the order given, and saves the
// file once. A file that exists but cannot be read is reported and left alone.
struct OptionsValue {
    std::string_view key;
    std::string value;
};
Status writeOptionsKeys(const std::filesystem::path& programFolder,
                        const std::vector<OptionsValue>& values);
Status writeOptionsKey(const std::filesystem::path& programFolder, std::string_view key,
                       std::string value);

// The manager's own screen class 0-2 (the viewers' sizes) from the desktop size.
int managerScreenClass(int desktopWidth, int desktopHeight, int screenSizeMax);

}  // namespace quorvel::manager
