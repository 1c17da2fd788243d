#pragma once
// What the window must do after the play surface handled an event. The
// window carries the parts out in the order of the members below; at most
// one of the modal parts (popup, congratulation) is set at a time.
#include <optional>

#include "platform/Geometry.h"

namespace tesselino {

struct PopupRequest {
    Point at;                 // point of feldPaintBox where the menu opens
    bool singlePieceEnabled;  // "Dieses Teil zurück ins &Lager" may be chosen
    friend bool operator==(const PopupRequest&, const PopupRequest&) = default;
};

struct SurfaceResponse {
    // 1. Set the field scroll bars to these positions (already in range).
    std::optional<Point> fieldScroll;
    // 2. Move the mouse pointer onto this point of feldPaintBox.
    std::optional<Point> pointer;
    // 3. Make teilePaintBox this many pixels high (a game was started or
    //    loaded), then report its size with SetStoreViewSize.
    std::optional<int> storeHeight;
    // 4. Copy StoreStripPicture to teilePaintBox at (0, 0) and set the strip
    //    scroll bar's range to 0 .. StoreScrollMax().
    bool showStore = false;
    // 5. Copy FieldViewRect() of FieldPicture to feldPaintBox at (0, 0).
    bool showField = false;
    // 6. Write status panels 0 to 2 from StatusPanel().
    bool statusChanged = false;
    // 7. Open PopupMenu1; its commands call ReturnPopupPiece and
    //    ReturnSinglePiecesFromPopup.
    std::optional<PopupRequest> popup;
    // 8. Show the information box kCongratulationCaption / kCongratulationText.
    bool congratulate = false;
    // 9. The game's tables changed (a drop, pieces back to the store): keep
    //    the running game. Taking a piece into the hand is no change yet;
    //    its drop is.
    bool gameChanged = false;
    // 10. Tell the player (kHintCaption / kPulledOntoFieldText) that pieces
    //     of the loaded game lay beyond the field and were moved onto it.
    bool pulledOntoField = false;
    // 11. A join: the field shows the joined group's outline (FlashOutline);
    //     restart the flash timer, which ends it after kFlashMs.
    bool flash = false;

    // Adds what other asks for; later positions and requests win.
    void merge(const SurfaceResponse& other)
    {
        if (other.fieldScroll)
            fieldScroll = other.fieldScroll;
        if (other.pointer)
            pointer = other.pointer;
        if (other.storeHeight)
            storeHeight = other.storeHeight;
        showStore |= other.showStore;
        showField |= other.showField;
        statusChanged |= other.statusChanged;
        if (other.popup)
            popup = other.popup;
        congratulate |= other.congratulate;
        gameChanged |= other.gameChanged;
        pulledOntoField |= other.pulledOntoField;
        flash |= other.flash;
    }
};

}  // namespace tesselino
