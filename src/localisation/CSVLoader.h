#pragma once
// Reads the "localisation" text resource: a comma-separated table whose
// header names the language columns, one key per line.
#include <map>
#include <string>
#include <vector>

class CSVLoader {
 public:
  std::string csvFile;
  char lineSeperator = '\n';
  char surround = '"';
  std::vector<std::string> fieldSeperator = {"\",\""};

  // Loads the resource; false (after one error in the log) when it is missing.
  bool LoadCSV();
  // Key to text for the column whose header cell contains `attributedId`;
  // `found` tells whether such a column exists.
  std::map<std::string, std::string> GetDictionaryValues(const std::string& attributedId, bool* found = nullptr) const;

  // The lines of the table, without carriage returns before the line feeds.
  std::vector<std::string> Lines() const;
  // Splits a line at each comma followed by an even number of quotes, then
  // trims each cell's leading spaces and quotes and its trailing quotes.
  static std::vector<std::string> SplitLine(const std::string& line);
};
