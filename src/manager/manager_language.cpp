#include "manager/manager_language.h"

namespace quorvel::manager {

namespace {

// The slots of the main program's font set that the manager shares: the same fonts, and
// the same lines of the third language's font file.
constexpr int kFixedSlot = 0;
constexpr int kMessageSlot = 3;

}  // namespace

ManagerLanguage LoadManagerLanguage(int language, const std::string& binFolder,
                                    const state::FontProbe& fontInstalled) {
    ManagerLanguage l;
    state::FontSlotSet fonts;
    if (language == 1) {
        l.messages = compiler::LoadMessagesJapanese();
        l.helpFile = binFolder + "qvj.chm";
        fonts = state::JapaneseFonts(fontInstalled && fontInstalled("メイリオ"));
    } else {
        l.messages = compiler::LoadMessagesEnglish();
        l.helpFile = binFolder + "qve.chm";
        fonts = state::EnglishFonts();
        if (language == 2) {
            compiler::LoadMessagesThird(l.messages, binFolder);
            l.helpFile = binFolder + "sorel3.chm";
            state::LoadThirdLanguageFonts(binFolder, fonts);
        }
    }
    l.fixedFont = fonts[kFixedSlot];
    l.messageFont = fonts[kMessageSlot];
    return l;
}

platform::Codepage fileCodepage(int language) {
    return language == 1 ? platform::Codepage::ShiftJis : platform::Codepage::Windows1252;
}

}  // namespace quorvel::manager
