// The summary of a bidding system as the summary viewer reads it: the chapter titles of
// SUMMINDX.<code> and the lines of chapter k, SUMM<kk>.<code>, comment lines skipped.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace quorvel::options {

// The file name of chapter k (1-based): "SUMM" + two digits + "." + code.
std::string summaryChapterName(int chapter, const std::string& code);

// The chapter titles, or an error "Error: <path>  file not found.".
Result<std::vector<std::string>> ReadSummaryIndex(const std::filesystem::path& bidsys,
                                                  const std::string& code);
Result<std::vector<std::string>> ReadSummaryChapter(const std::filesystem::path& bidsys,
                                                    const std::string& code, int chapter);

// A chapter's entry of the lists: k right-aligned in two characters, ". ", the title.
std::string summaryEntry(int chapter, const std::string& title);

}  // namespace quorvel::options
