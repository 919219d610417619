// Settings files: any text reads back byte for byte; every value written back as read
// leaves the text as it was; a value written reads back as written, its LFs as blanks.
#include "fuzz/fuzz_target.h"
#include "platform/ini_file.h"

namespace quorvel::fuzz {

std::vector<std::string> seedInputs() {
    return {"\xEF\xBB\xBF[Options]\r\nSound=1\r\n; note\r\n\r\n[Network]\nNetTiming=300\n",
            "[A]\r\nTitle=a\rb\r\n[ a ]\r\n k = v \r\n#x=1\r\nno equals\r\n"};
}

}  // namespace quorvel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using quorvel::platform::IniFile;
    const std::string text(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::fromText(text);
    FUZZ_CHECK(ini.text() == text);
    // Each "[Section]" and "Key=" of the text, read and written back unchanged.
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '[' && line.find(']') != std::string::npos) {
            section = line.substr(1, line.find(']') - 1);
        } else if (line.find('=') != std::string::npos && line[0] != ';' && line[0] != '#') {
            const std::string key = line.substr(0, line.find('='));
            if (const auto value = ini.readValue(section, key)) {
                ini.writeString(section, key, *value);
                FUZZ_CHECK(ini.text() == text);
            }
        }
    }
    std::string value = text.substr(0, 40);
    ini.writeString("Fuzz", "Key", value);
    const std::string back = IniFile::fromText(ini.text()).readString("Fuzz", "Key", "?");
    for (char& c : value) c = c == '\n' ? ' ' : c;
    FUZZ_CHECK(back == value);
    return 0;
}
