/*
 * Loads the localisation table and extracts one language column as a map from key to text. LoadCSV
 * must succeed first, since the other steps work on the text it leaves in `csvFile`.
 * GetDictionaryValues finds the column in the header, then cuts every line with SplitLine.
 */
#include "localisation/CSVLoader.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

bool CSVLoader::LoadCSV() {
  auto text = engine::Resources::LoadText("localisation");
  if (!text) {
    engine::Log::Error("The text resource \"localisation\" cannot be loaded");
    csvFile.clear();
    return false;
  }
  csvFile = std::move(*text);
  // Left in place, the mark would become part of the first header cell.
  if (csvFile.rfind("\xEF\xBB\xBF", 0) == 0) csvFile.erase(0, 3);  // a byte-order mark
  return true;
}

std::vector<std::string> CSVLoader::Lines() const {
  std::vector<std::string> lines;
  size_t start = 0;
  // The test includes the end of the text, so text ending in a line feed yields a final empty
  // line.
  while (start <= csvFile.size()) {
    size_t end = csvFile.find(lineSeperator, start);
    std::string line = csvFile.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// In "k","a,b" the last comma has one quote after it and stays, while the one between the cells
// has two and cuts, giving k and a,b.
std::vector<std::string> CSVLoader::SplitLine(const std::string& line) {
  // Walk from the end, counting quotes: a comma with an even count after it
  // stands outside any quoted cell.
  std::vector<size_t> cuts;
  int quotesAfter = 0;
  for (size_t i = line.size(); i-- > 0;) {
    if (line[i] == '"') ++quotesAfter;
    else if (line[i] == ',' && quotesAfter % 2 == 0) cuts.push_back(i);
  }
  std::vector<std::string> cells;
  size_t start = 0;
  // The cuts were gathered from right to left, so they are read backwards to give the cells in
  // order.
  for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
    cells.push_back(line.substr(start, *it - start));
    start = *it + 1;
  }
  cells.push_back(line.substr(start));
  for (auto& c : cells) {
    size_t b = 0;
    while (b < c.size() && (c[b] == ' ' || c[b] == '"')) ++b;
    size_t e = c.size();
    while (e > b && c[e - 1] == '"') --e;
    c = c.substr(b, e - b);
  }
  return cells;
}

std::map<std::string, std::string> CSVLoader::GetDictionaryValues(const std::string& attributedId, bool* found) const {
  std::map<std::string, std::string> out;
  std::vector<std::string> lines = Lines();
  if (found) *found = false;
  if (lines.empty()) return out;
  // The header's cells are joined by "," (quote, comma, quote).
  std::vector<std::string> header;
  const std::string& sep = fieldSeperator.front();
  const std::string& h = lines[0];
  for (size_t start = 0;;) {
    size_t at = h.find(sep, start);
    header.push_back(h.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + sep.size();
  }
  size_t column = header.size();
  // The first cell keeps its opening quote and the last its closing one, so cells are searched,
  // not compared. The first cell containing the id wins, which makes column order matter.
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i].find(attributedId) != std::string::npos) {
      column = i;
      break;
    }
  if (column == header.size()) return out;
  if (found) *found = true;
  // The header line is included, so its own first cell becomes a key too.
  for (const std::string& line : lines) {
    std::vector<std::string> cells = SplitLine(line);
    // An empty line has a single cell and is skipped for every column but the first.
    if (cells.size() <= column) continue;
    out.emplace(cells[0], cells[column]);  // the first line with a key wins
  }
  return out;
}
