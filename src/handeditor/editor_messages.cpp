/*
 * Builds the hand editor's texts and fonts for a language: the Japanese or English tables of menu
 * items, prompts and reader reasons indexed by EditorText, plus the help file and fonts. A third
 * language starts from English and overrides texts, help file and fonts from files in the bin
 * folder. loadedBoardsText then puts a board count into the matching sentence.
 */
#include "handeditor/editor_messages.h"

#include <optional>
#include <vector>

#include "platform/text_codec.h"
#include "state/messages.h"
#include "state/text_routines.h"

namespace quorvel::handeditor {

namespace {

// Holds one entry per EditorText in EditorText order. Both tables keep the same order, so an index
// means the same text in each language.
constexpr std::array<const char*, kEditorTexts> kEnglish = {
    "&File", "&New", "&Open...", "&Save", "Save &As...", "E&xit", "Print H&ands...",
    "&Printer Setup...", "&Deal", "&Deal Remaining Cards", "&Rotate Hands Clockwise",
    "Rotate Hands Counterc&lockwise", "S&wap Hands...", "&Clear Hands", "&Board", "&Next Board",
    "&Previous Board", "&Select Board...", "C&opy Board...", "D&elete Board...", "&Comments",
    "&Help", "&Manual Contents", "&About...",
    "Editing is not completed.",
    "Are you sure to discard changes to this board?",
    "Save Changes to the current board?",
    "Are you sure to clear hands?",
    "Destination is not selected.",
    "Source is empty.",
    "Destination already exists. Are you sure to replace?",
    "Destination is edited. Are you sure to replace?",
    "Selected board is empty.",
    "Are you sure to delete this board?",
    "Save current boards to the file?",
    "To save a file using PBN format, specify .PBN for the file name extension.",
    "Are you sure to discard changes?",
    "Hand file format error.",
    "Hand file is empty.",
    "The number of boards in the hand file will exceed 32.",
    "Could not open the file.",
    "No board has been loaded.",
    "One board has been loaded.",
    " boards have been loaded.",
    "New file",
    "These comments are added to the hand file when saving.",
    "Board no. error.",
    "Vulnerability error.",
    "Dealer error.",
    "Unsuspected end of file.",
    "Illegal character.",
    "Duplicate cards.",
    "Suit is too long.",
    "Not enough cards.",
    "Illegal distribution.",
};

constexpr std::array<const char*, kEditorTexts> kJapanese = {
    "ﾌｧｲﾙ(&F)", "新規作成(&N)", "開く(&O)...", "上書き保存(&S)", "名前を付けて保存", "終了(&X)",
    "ﾊﾝﾄﾞの印刷(&A)...", "ﾌﾟﾘﾝﾀｰの設定(&P)...", "ﾃﾞｨｰﾙ(&D)", "残りのｶｰﾄﾞを配る(&D)",
    "ﾊﾝﾄﾞを時計回りに回転(&R)", "ﾊﾝﾄﾞを反時計回りに回転(&L)", "ﾊﾝﾄﾞの交換(&W)...",
    "ﾊﾝﾄﾞのｸﾘｱ(&C)", "ﾎﾞｰﾄﾞ(&B)", "次のﾎﾞｰﾄﾞ(&N)", "前のﾎﾞｰﾄﾞ(&P)", "ﾎﾞｰﾄﾞの選択(&S)...",
    "ﾎﾞｰﾄﾞのｺﾋﾟｰ(&O)...", "ﾎﾞｰﾄﾞの削除(&E)...", "ｺﾒﾝﾄ(&C)", "ﾍﾙﾌﾟ(&H)", "ﾏﾆｭｱﾙ 目次(&M)",
    "ﾊﾞｰｼﾞｮﾝ情報(&A)...",
    "編集が完了していません。",
    "このボードに関する変更を破棄してよろしいですか？",
    "変更されたハンドを現在のボードに保管しますか？",
    "ハンドをクリアしてよろしいですか？",
    "コピー先を選択して下さい。",
    "コピー元が空です。",
    "コピー先にはデータがあります。置き換えてよろしいですか？",
    "コピー先は現在編集中です。置き換えてよろしいですか？",
    "選択されたボードは空です。",
    "指定されたボードを削除してよろしいですか？",
    "編集したボードをファイルに保存しますか？",
    "PBN形式のファイルで保存するためには、ファイルの拡張子を .PBN と指定してください。",
    "変更を破棄してよろしいですか？",
    "ハンドファイルの形式が正しくありません。",
    "ハンドファイルが空です。",
    "保存するボード数は 32 以下でなくてはなりません。",
    "ファイルがオープンできません。",
    "ボードが１つもありません。",
    "1 ボード読み込みました。",
    " ボード読み込みました。",
    "新しいファイルです。",
    "コメントは保存の際ハンドファイルに付加されます。",
    "ボード番号が誤っています。",
    "バルネラビリティの指定が誤っています。",
    "ディーラーの指定が誤っています。",
    "データが途中でなくなりました。",
    "正しくない文字があります。",
    "カードが重複して含まれています。",
    "スートが長すぎます。",
    "足りないカードがあります。",
    "ディストリビューションが正しくありません。",
};

// Copies the table's pointers into the language's texts, replacing all kEditorTexts of them.
void fill(EditorLanguage& l, const std::array<const char*, kEditorTexts>& table) {
    for (int i = 0; i < kEditorTexts; ++i) l.texts[static_cast<std::size_t>(i)] = table[i];
}

// Lines 2-4 give the text font and lines 5-7 the fixed font: name, height, "R" or "B".
void loadThirdFonts(EditorLanguage& l, const std::string& binFolder) {
    // With no definition lines the English fonts stay. Resizing to 7 turns missing lines into
    // empty ones, and those keep each default.
    std::vector<std::string> lines = state::ThirdLanguageDefinitionLines(binFolder, 7);
    if (lines.empty()) return;
    lines.resize(7);
    const auto apply = [&](state::FontSlot& font, std::size_t first) {
        // The name is decoded from Windows-1252 after trimming, and an empty result keeps the
        // default.
        const std::string name =
            platform::decodeText(state::TrimBlanks(lines[first]), platform::Codepage::Windows1252);
        if (!name.empty()) font.name = name;
        const auto h = state::WholeNumber(lines[first + 1]);
        // A height that is not a whole number or lies outside 1-200 is ignored.
        if (h && *h > 0 && *h <= 200) font.height = *h;
        // Only an exact "R" or "B" changes boldness; anything else keeps it.
        if (lines[first + 2] == "R") font.bold = false;
        if (lines[first + 2] == "B") font.bold = true;
    };
    apply(l.textFont, 1);
    apply(l.fixedFont, 4);
}

}  // namespace

EditorLanguage LoadEditorLanguage(int language, const std::string& binFolder,
                                  const state::FontProbe& fontInstalled) {
    EditorLanguage l;
    // Captions and about lines are the same for every language.
    l.captions = {"Error", "Information", "Confirmation", "Warning"};
    l.aboutLines = {"Quorvel", "Builds and edits the boards of hand files and PBN files",
                    "for the Quorvel bridge suite", ""};
    // Language 1 is Japanese and 2 is the third language built on English; any other value gives
    // plain English.
    if (language == 1) {
        fill(l, kJapanese);
        l.helpFile = binFolder + "qvj.chm";
        l.fixedFont = {"ＭＳ ゴシック", 15, true};
        l.textFont = {"ＭＳ Ｐゴシック", 14, false};
        // The larger proportional font is used only when a probe is given and reports it
        // installed.
        if (fontInstalled && fontInstalled("メイリオ")) l.textFont = {"メイリオ", 21, false};
        return l;
    }
    fill(l, kEnglish);
    l.helpFile = binFolder + "qve.chm";
    l.fixedFont = {"Courier New", 17, true};
    l.textFont = {"Verdana", 17, false};
    if (language == 2) {
        // The texts already hold English, so any that the file does not override stay English.
        state::OverrideFromThirdLanguageFile(binFolder + "sorel3tav.txt", l.texts);
        l.helpFile = binFolder + "sorel3.chm";
        loadThirdFonts(l, binFolder);
    }
    return l;
}

std::string loadedBoardsText(const EditorLanguage& l, int boards) {
    // For example, 5 boards gives the count followed by the plural sentence, "5 boards have been
    // loaded." in English.
    if (boards == 0) return l.text(kNoBoardLoaded);
    if (boards == 1) return l.text(kOneBoardLoaded);
    return std::to_string(boards) + l.text(kBoardsLoaded);
}

}  // namespace quorvel::handeditor
