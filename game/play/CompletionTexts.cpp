/*
 * Builds the label and value rows and the remark for the end window from a CompletionReport. The
 * time and the piece count are always shown. A best-time row, with the sanitised player name and
 * date, appears only when a best time is known. The remark chooses between the unknown, new-best
 * and place texts.
 */
#include "game/play/CompletionTexts.h"

#include "game/engine/FormatPlayTime.h"
#include "game/play/SurfaceTexts.h"

namespace tesselino {

std::vector<std::pair<std::string, std::string>> CompletionRows(const CompletionReport& report)
{
    std::vector<std::pair<std::string, std::string>> rows = {
        {kCompletionTimeLabel, FormatExactPlayTime(report.PlayMs)},
        {kCompletionPiecesLabel, std::to_string(report.PieceCount)},
    };
    if (report.BestMs) {
        std::string who = report.BestPlayer;
        // Control characters become spaces, so a name with a line break still fits one row.
        for (char& c : who)  // one row, whatever was typed
            if (static_cast<unsigned char>(c) < 0x20)
                c = ' ';
        if (!report.BestDate.empty())
            who += (who.empty() ? "" : ", ") + report.BestDate;
        rows.emplace_back(kCompletionBestLabel,
                          FormatExactPlayTime(*report.BestMs) + (who.empty() ? "" : " (" + who + ")"));
    }
    return rows;
}

std::string CompletionRemark(const CompletionReport& report)
{
    if (!report.BestMs)
        return kCompletionBestUnknown;
    if (report.Place == 1)
        return kCompletionNewBest;
    // A place of 0 or below means the time did not rank, and no remark is shown.
    if (report.Place > 1) {
        std::string text = kCompletionPlace;
        // Only the first "%1" in the text is replaced by the place number.
        text.replace(text.find("%1"), 2, std::to_string(report.Place));
        return text;
    }
    return {};
}

}  // namespace tesselino
