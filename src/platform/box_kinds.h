// The kinds of message box every program of the suite shows, with their fixed captions,
// which are the same in every user-interface language.
#pragma once

#include <array>
#include <string_view>

namespace quorvel::platform {

enum class BoxKind {
    Error,         // "Error", error icon, OK
    Information,   // "Information", information icon, OK
    Confirmation,  // "Confirmation", question icon, Yes/No
    ConfirmationWithCancel,  // "Confirmation", question icon, Yes/No/Cancel
    Warning,       // "Warning", exclamation icon, Yes/No
    WarningNotice, // "Warning", exclamation icon, OK
    RetryWrite,    // "Error", error icon, Retry/Cancel: a result file could not be written
};

// The four captions in the order of the message table's caption buffers.
inline constexpr std::array<std::string_view, 4> kBoxCaptions = {"Error", "Information",
                                                                 "Confirmation", "Warning"};

constexpr std::string_view boxCaption(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information:
            return kBoxCaptions[1];
        case BoxKind::Confirmation:
        case BoxKind::ConfirmationWithCancel:
            return kBoxCaptions[2];
        case BoxKind::Warning:
        case BoxKind::WarningNotice:
            return kBoxCaptions[3];
        case BoxKind::Error:
        case BoxKind::RetryWrite:
            break;
    }
    return kBoxCaptions[0];
}

}  // namespace quorvel::platform
