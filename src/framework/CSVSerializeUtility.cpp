/*
 * Turns CSV text into a table keyed by each row's first cell. The first line fixes the column
 * names and count; later lines are read one at a time, and a bad row is logged and skipped without
 * stopping the rest.
 */
#include "CSVSerializeUtility.h"

#include "engine/Log.h"

namespace {

// The next line (without its end: LF, CR LF or CR); false at the end of the text.
bool NextLine(std::string_view text, size_t& pos, std::string_view& line)
{
    if (pos >= text.size())
        return false;
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, end - pos);
    // Steps over CR LF as one end: in "a\r\nb" the next line starts at 3.
    pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return true;
}

std::vector<std::string> SplitCells(std::string_view line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    // Runs one past the last character so that the final cell is added too; "a,,b" gives three
    // cells, and an empty line gives one empty cell.
    for (size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == ',') {
            cells.emplace_back(line.substr(start, i - start));
            start = i + 1;
        }
    return cells;
}

} // namespace

CSVSerializeUtility::Table CSVSerializeUtility::DeserializeCSV(std::string_view content)
{
    Table table;
    if (content.empty()) {
        engine::LogError("CSV content is null or empty!");
        return table;
    }
    size_t pos = 0;
    std::string_view line;
    NextLine(content, pos, line);
    std::vector<std::string> header = SplitCells(line);
    while (NextLine(content, pos, line) && !line.empty()) {
        // Comma-only rows are skipped silently, ahead of the checks that log.
        if (IsLineNull(line))
            continue;
        std::vector<std::string> cells = SplitCells(line);
        if (cells.size() != header.size()) {
            engine::LogError("The length of values is not match to fields! " + std::string(line));
            continue;
        }
        // The first row with a key wins.
        if (table.Find(cells[0])) {
            engine::LogError("ID is exists! " + cells[0]);
            continue;
        }
        Row row;
        for (size_t i = 0; i < header.size(); ++i)
            row.insert(header[i], cells[i]); // a repeated column name keeps its first cell
        std::string key = cells[0];
        table.Add(std::move(key), std::move(row));
    }
    return table;
}

// Also true for an empty line, which the reading loop stops at before calling this.
bool CSVSerializeUtility::IsLineNull(std::string_view line)
{
    return line.find_first_not_of(',') == std::string_view::npos;
}
