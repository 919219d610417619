// The start-up layout sequence of the main window.
#include "table/ui/table_startup.h"

#include "table/ui/arrange_main_window.h"
#include "table/ui/form_main.h"
#include "table/ui/main_window_controls.h"
#include "table/ui/picture_loading.h"

namespace quorvel::table {

// Controls is reset and pointed at the window before anything loads. The first failed load returns
// its Status, and the later steps are skipped. The gauge is optional and is checked before each
// call; 80 and 90 are reported back to back.
Status LayOutMainWindow(TFormMain& window, const std::function<void(int)>& gauge) {
    Controls = MainWindowControls{};
    Controls.window = &window;
    if (auto loaded = LoadCardImages(); !loaded) return loaded;
    if (gauge) gauge(80);
    if (gauge) gauge(90);
    BindMainWindow();
    if (auto glyphs = LoadBidButtonGlyphs(); !glyphs) return glyphs;
    if (gauge) gauge(100);
    drawDesignPictures();
    ArrangeMainWindow();
    return success();
}

}  // namespace quorvel::table
