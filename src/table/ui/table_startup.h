// The start-up layout steps of the main window in their order: LoadCardImages,
// BindMainWindow, LoadBidButtonGlyphs, the design pictures and ArrangeMainWindow. A
// missing picture file stops them with an error naming the file.
#pragma once

#include <QSize>
#include <functional>

#include "platform/result.h"

namespace quorvel::table {

class TFormMain;

// `gauge` moves the splash form's gauge (80, 90, 100); may be empty.
Status LayOutMainWindow(TFormMain& window, const std::function<void(int)>& gauge = {});

}  // namespace quorvel::table
