#include "report/PdfTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace report {

namespace {

constexpr double kHeaderRowMm = 8;  // the least height of each header row
constexpr double kNumberRowMm = 5;  // the row of column numbers
constexpr double kHeaderPt = 6;
constexpr double kMinLineMm = 7;
constexpr int kRowsLookedAt = 40;     // rows a page's widths are fitted to: more than a page holds
constexpr int kCapSteps = 30;         // halvings of the common cap of columns too wide together
constexpr double kRoomFactor = 1.01;  // a text measured to fit gets a hair more than it measures
constexpr double kRoomMm = 0.3;
constexpr double kWidthSteps = 4;  // per millimetre

double Roomy(double widthMm) { return widthMm * kRoomFactor + kRoomMm; }

}  // namespace

// One row with its cells laid out, and how much of each cell is drawn so far.
struct PdfTable::Prepared {
    std::vector<const PdfBlock*> cells;
    std::vector<int> drawn;  // lines of each cell already on an earlier page

    double Height(const std::vector<int>& upTo) const {
        double text = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text = std::max(text, cells[c]->Height(drawn[c], upTo[c]));
        }
        return std::max(kMinLineMm, text + kCellPaddingMm);
    }
    std::vector<int> Ends() const {
        std::vector<int> ends(cells.size());
        for (std::size_t c = 0; c < cells.size(); ++c) {
            ends[c] = cells[c]->LineCount();
        }
        return ends;
    }
    double RestHeight() const { return Height(Ends()); }
    bool Started() const {
        return std::any_of(drawn.begin(), drawn.end(), [](int n) { return n > 0; });
    }
    // The lines of each cell that fit into `room`; nothing when not one line fits.
    std::vector<int> Fitting(double room) const {
        std::vector<int> upTo = drawn;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            while (upTo[c] < cells[c]->LineCount() &&
                   cells[c]->Height(drawn[c], upTo[c] + 1) + kCellPaddingMm <= room) {
                ++upTo[c];
            }
        }
        return upTo;
    }
};

PdfTable::PdfTable(PdfPainter& painter, std::vector<PdfColumn> columns, std::vector<PdfHeaderCell> header,
                   int headerRows, double pageWidthMm, double pageHeightMm)
    : p_(painter),
      columns_(std::move(columns)),
      header_(std::move(header)),
      headerRows_(headerRows),
      pageWidthMm_(pageWidthMm),
      pageHeightMm_(pageHeightMm) {
    for (const PdfColumn& column : columns_) {
        widths_.push_back(column.minMm);
    }
}

double PdfTable::X(int column) const { return std::accumulate(widths_.begin(), widths_.begin() + column, 0.0); }

double PdfTable::Span(int first, int last) const { return X(last + 1) - X(first); }

std::vector<double> PdfTable::FitWidths(int from, int to, const CellText& cell) {
    const std::size_t n = columns_.size();
    std::vector<double> least(n);
    std::vector<double> natural(n);
    std::vector<bool> filled(n, false);
    for (std::size_t c = 0; c < n; ++c) {
        const PdfColumn& column = columns_[c];
        least[c] = natural[c] = column.minMm;
        if (!column.fitted) {
            continue;
        }
        const double padding = 2 * kCellPaddingMm;
        for (int row = from; row < to; ++row) {
            const QString& text = cell(row, static_cast<int>(c));
            if (text.isEmpty()) {
                continue;
            }
            filled[c] = true;
            least[c] = std::max(least[c], Roomy(p_.LeastWidth(text, column.points)) + padding);
            natural[c] = std::max(natural[c], Roomy(p_.Width(text, column.points)) + padding);
        }
        for (const PdfHeaderCell& head : header_) {
            if (head.firstColumn == static_cast<int>(c) && head.lastColumn == static_cast<int>(c)) {
                least[c] = std::max(least[c], Roomy(p_.LeastWidth(head.text, kHeaderPt)) + padding);
            }
        }
        least[c] = std::min(least[c], column.maxMm);
        natural[c] = std::clamp(natural[c], least[c], std::max(least[c], column.maxMm));
    }
    // Too wide even at their least: the widest give up room first, down to a common cap (never
    // below their minimum), so that a column of dates keeps its width beside one of huge names.
    if (std::accumulate(least.begin(), least.end(), 0.0) > pageWidthMm_) {
        const auto total = [&](double cap) {
            double sum = 0;
            for (std::size_t c = 0; c < n; ++c) {
                sum += std::max(columns_[c].minMm, std::min(least[c], cap));
            }
            return sum;
        };
        double low = 0;
        double high = *std::max_element(least.begin(), least.end());
        for (int step = 0; step < kCapSteps; ++step) {
            const double middle = (low + high) / 2;
            (total(middle) > pageWidthMm_ ? high : low) = middle;
        }
        for (std::size_t c = 0; c < n; ++c) {
            least[c] = std::max(columns_[c].minMm, std::min(least[c], low));
            natural[c] = least[c];
        }
    }
    std::vector<double> widths = least;
    double room = pageWidthMm_ - std::accumulate(least.begin(), least.end(), 0.0);
    double wanted = 0;
    for (std::size_t c = 0; c < n; ++c) {
        wanted += natural[c] - least[c];
    }
    if (room <= 0) {
        return widths;
    }
    const double share = wanted > room ? room / wanted : 1;
    for (std::size_t c = 0; c < n; ++c) {
        widths[c] += (natural[c] - least[c]) * share;
    }
    room -= wanted * share;
    // What is left goes to the columns that take spare room: those with texts, else all of them.
    double weights = 0;
    for (std::size_t c = 0; c < n; ++c) {
        weights += columns_[c].spare && (filled[c] || !columns_[c].fitted) ? widths[c] : 0;
    }
    for (std::size_t c = 0; c < n && room > 0; ++c) {
        if (weights > 0 && columns_[c].spare && (filled[c] || !columns_[c].fitted)) {
            widths[c] += room * widths[c] / weights;
        }
    }
    // In steps of a quarter millimetre (down, so the sum stays within the page): pages of like
    // texts get the same widths and share their laid-out texts.
    for (double& width : widths) {
        width = std::max(0.0, std::floor(width * kWidthSteps) / kWidthSteps);
    }
    return widths;
}

double PdfTable::HeaderHeight() {
    headerRowHeights_.assign(static_cast<std::size_t>(headerRows_), kHeaderRowMm);
    // Cells of one row first, then those spanning more: each makes its last row taller if it must.
    for (const int span : {1, 0}) {
        for (const PdfHeaderCell& head : header_) {
            if ((head.rows == 1) != (span == 1)) {
                continue;
            }
            const double need = p_.Measure(head.text, Span(head.firstColumn, head.lastColumn) - 2 * kCellPaddingMm,
                                           kHeaderPt, Qt::AlignHCenter)
                                    .heightMm +
                                kCellPaddingMm;
            double have = 0;
            for (int r = head.firstRow; r < head.firstRow + head.rows; ++r) {
                have += headerRowHeights_[static_cast<std::size_t>(r)];
            }
            if (need > have) {
                headerRowHeights_[static_cast<std::size_t>(head.firstRow + head.rows - 1)] += need - have;
            }
        }
    }
    return std::accumulate(headerRowHeights_.begin(), headerRowHeights_.end(), 0.0) + kNumberRowMm;
}

void PdfTable::DrawHeader(double y) {
    const double height = HeaderHeight();
    for (const PdfHeaderCell& head : header_) {
        double top = y;
        for (int r = 0; r < head.firstRow; ++r) {
            top += headerRowHeights_[static_cast<std::size_t>(r)];
        }
        double h = 0;
        for (int r = head.firstRow; r < head.firstRow + head.rows; ++r) {
            h += headerRowHeights_[static_cast<std::size_t>(r)];
        }
        const double x = X(head.firstColumn);
        const double w = Span(head.firstColumn, head.lastColumn);
        const PdfBlock& block = p_.Measure(head.text, w - 2 * kCellPaddingMm, kHeaderPt, Qt::AlignHCenter);
        p_.Frame(x, top, w, h);
        p_.DrawLines(block, x + kCellPaddingMm, top + (h - block.heightMm) / 2, 0, block.LineCount());
    }
    const double numbers = y + height - kNumberRowMm;
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        p_.Cell(X(c), numbers, Span(c, c), kNumberRowMm, QString::number(c + 1), kHeaderPt);
    }
}

PdfTable::Prepared PdfTable::Prepare(int row, const CellText& cell) {
    Prepared prepared;
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
        const PdfColumn& column = columns_[static_cast<std::size_t>(c)];
        prepared.cells.push_back(
            &p_.Measure(cell(row, c), Span(c, c) - 2 * kCellPaddingMm, column.points, column.align));
    }
    prepared.drawn.assign(columns_.size(), 0);
    return prepared;
}

double PdfTable::Flow(int count, const CellText& cell, const GroupOf& group, double top, double footerMm) {
    double y = top;
    bool onPage = false;
    // A new part of the table: the widths fitted to the rows from `from` on (kept as they are for
    // the rest of a row split over pages), the header drawn.
    const auto begin = [&](double at, int from, bool refit) {
        if (refit) {
            p_.ForgetLayouts();
            widths_ = FitWidths(from, std::min(count, from + kRowsLookedAt), cell);
        }
        DrawHeader(at);
        y = at + HeaderHeight();
        onPage = false;
    };
    const auto nextPage = [&](int from, bool refit) {
        p_.NewPage();
        begin(0, from, refit);
    };
    widths_ = FitWidths(0, std::min(count, kRowsLookedAt), cell);
    if (top + HeaderHeight() + kMinLineMm > pageHeightMm_) {
        p_.NewPage();
        top = 0;
    }
    begin(top, 0, false);
    const auto fullRoom = [&] { return pageHeightMm_ - HeaderHeight(); };

    for (int first = 0; first < count;) {
        int last = first;
        while (last + 1 < count && group(last + 1) == group(first)) {
            ++last;
        }
        const bool lastGroup = last + 1 == count;
        double height = 0;
        for (int row = first; row <= last; ++row) {
            height += Prepare(row, cell).RestHeight();
        }
        const double after = lastGroup ? footerMm : 0;
        if (onPage && y + height + after > pageHeightMm_ && height + after <= fullRoom()) {
            nextPage(first, true);
        }
        for (int row = first; row <= last; ++row) {
            Prepared line = Prepare(row, cell);
            const double footer = lastGroup && row == last ? footerMm : 0;
            while (true) {
                const double room = pageHeightMm_ - y;
                const double need = line.RestHeight();
                const auto drawPart = [&](const std::vector<int>& upTo, double h, bool whole) {
                    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
                        const auto i = static_cast<std::size_t>(c);
                        const PdfBlock& block = *line.cells[i];
                        p_.Frame(X(c), y, Span(c, c), h);
                        const double textHeight = block.Height(line.drawn[i], upTo[i]);
                        const double textTop = whole ? y + (h - textHeight) / 2 : y + kCellPaddingMm / 2;
                        p_.DrawLines(block, X(c) + kCellPaddingMm, textTop, line.drawn[i], upTo[i]);
                    }
                    line.drawn = upTo;
                    y += h;
                    onPage = true;
                };
                if (need + footer <= room) {
                    drawPart(line.Ends(), need, !line.Started());
                    break;
                }
                if (onPage && !line.Started() && need + footer <= fullRoom()) {
                    nextPage(row, true);
                    line = Prepare(row, cell);
                    continue;
                }
                // Split: what fits here, the rest on the next page at the same widths. When all of
                // it would fit but not with what must follow, some of it is left to go with that.
                const std::vector<int> upTo = line.Fitting(need <= room ? room - footer : room);
                if (upTo == line.drawn) {
                    if (!onPage) {
                        drawPart(line.Ends(), need, false);  // not one text line fits an empty page: never loop
                        break;
                    }
                    nextPage(row, false);
                    continue;
                }
                drawPart(upTo, line.Height(upTo), false);
                nextPage(row, false);
            }
        }
        first = last + 1;
    }
    return y;
}

}  // namespace report
