// The user-interface language of the manager and the generator: the manager's message
// table, the help file and the two fonts (the fixed font of the viewers and the message
// font of the lists, notes and dialogs), by `Language` (0 English, 1 Japanese, 2 the third
// language read from the installation's bin folder).
#pragma once

#include <string>

#include "compiler/syk_messages.h"
#include "platform/text_codec.h"
#include "state/messages.h"

namespace quorvel::manager {

struct ManagerLanguage {
    compiler::SykMessages messages;
    std::string helpFile;  // bin/qve.chm, qvj.chm or sorel3.chm
    state::FontSlot fixedFont;
    state::FontSlot messageFont;
};

// `binFolder` ends in "/"; `fontInstalled` answers whether a font is installed.
ManagerLanguage LoadManagerLanguage(int language, const std::string& binFolder,
                                    const state::FontProbe& fontInstalled);

// The code page of the system files' texts (titles) for the language.
platform::Codepage fileCodepage(int language);

}  // namespace quorvel::manager
