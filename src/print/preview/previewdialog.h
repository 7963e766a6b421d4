#pragma once

#include <QString>
#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

namespace zelvor {

// A preview of pages over a window, printing from it through the print dialog.
struct PreviewRequest {
    // The window's title and the printed document's name.
    QString title;
    QString windowTitle;
    // Where printing from the preview goes: a PDF file when named, else the print queue named
    // (empty: the system's default queue).
    QString pdfFile;
    QString queue;
    // Sets the pages' margins, once the printer is made.
    std::function<void(QPagedPaintDevice& pages)> prepare;
    // Paints the pages, for the preview and for printing; false when the printer cannot be
    // opened, which the preview then reports through cannotOpen with the printer's name.
    std::function<bool(QPagedPaintDevice& pages)> paint;
    std::function<void(const QString& printer)> cannotOpen;
};

// What the preview module offers: the preview opened (not waited for), deleted when it closes.
struct PreviewDialogs {
    QDialog* (*open)(const PreviewRequest& request, QWidget* window);
};

inline constexpr char kPreviewModule[] = "zelvor-preview";
// The module's entry, returning its PreviewDialogs. Named anew whenever PreviewDialogs or
// PreviewRequest changes, so that a module of another build is refused instead of misread.
inline constexpr char kPreviewEntry[] = "zelvorPreviewDialogs1";
using PreviewEntry = const PreviewDialogs* (*)();

} // namespace zelvor
