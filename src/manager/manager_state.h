// The state of one run of the manager: its folders, configuration, language and screen
// class, the systems selected for each side, and what the New, Modify and Delete commands
// and their dialogs pass to each other (the system code, the reference code, the options
// being edited and the confirmation flag).
#pragma once

#include <optional>
#include <string>

#include "compiler/module_list.h"
#include "compiler/system_options.h"
#include "manager/manager_language.h"
#include "manager/manager_settings.h"
#include "state/data_folders.h"

namespace quorvel::manager {

inline constexpr const char* kNoCode = "   ";

// The codes of the two sides (as read from QV.INI, or taken from a list entry) with their
// titles, and the codes read at start for the restart notice.
struct ManagerSelection {
    std::string nsCode;
    std::string ewCode;
    std::string nsCodeAtStart;
    std::string ewCodeAtStart;
    std::string nsTitle;
    std::string ewTitle;
};

struct ManagerState {
    state::DataFolderPaths folders;
    ManagerConfig config;
    ManagerLanguage language;
    int ScreenClass = 0;
    ManagerSelection selection;

    std::string CurrentSystemCode = kNoCode;    // 3 characters, upper case
    std::string ReferenceSystemCode = kNoCode;  // 3 characters, upper case
    int OptionsConfirmed = 0;
    int GenerationDone = 0;
    compiler::SystemOptions options;
    compiler::RaisesByApproach raises;
    std::string presetTitle;  // the name of the last preset loaded

    std::optional<compiler::TestModeTable> testMode;  // with SykTestMode 1

    // A message-table text 1-74.
    const std::string& text(int n) const { return language.messages.text(n); }
};

}  // namespace quorvel::manager
