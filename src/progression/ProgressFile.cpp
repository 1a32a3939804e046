/*
 * Reads and writes save records so that a damaged file costs as little progress as possible. Read
 * and Write share one parser, which sorts a text into good, a usable object with wrong keys, or
 * useless. Read falls back from the file to its backup and then to the damaged object itself,
 * while Write refreshes the backup only from a file that parser calls good.
 */
#include "progression/ProgressFile.h"

#include <set>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

using engine::Files;
using engine::Json;
using engine::Log;

namespace {

struct Parsed {
  bool parsed = false;
  bool object = false;
  SaveObject save;
  std::string problem;  // why the file is not good; empty when it is
  bool good() const { return problem.empty(); }
};

// Exceptions from the JSON parser end here as a `problem` text. With wrongly typed keys `save` is
// still filled, which is what Read's last resort uses.
Parsed Parse(const std::string& text, const std::string& path) {
  Parsed p;
  Json j;
  try {
    j = engine::ParseJson(text, path);
  } catch (const std::exception& e) {
    p.problem = std::string("does not parse (") + e.what() + ")";
    return p;
  }
  p.parsed = true;
  if (!j.is_object()) {
    p.problem = "holds no JSON object";
    return p;
  }
  p.object = true;
  savejson::Problems wrong;
  p.save = SaveObject::FromJson(j, wrong);
  if (!wrong.empty()) {
    p.problem = "has keys of the wrong type:";
    for (auto& w : wrong) p.problem += " " + w;
  }
  return p;
}

std::optional<Parsed> ParseFile(const std::string& path) {
  auto text = Files::ReadAll(path);
  if (!text) return std::nullopt;
  return Parse(*text, path);
}

}  // namespace

std::optional<SaveObject> ProgressFile::Read(const std::string& path, bool backup) {
  const std::string bak = path + ".bak";
  auto fromBackup = [&](const std::string& why) -> std::optional<SaveObject> {
    if (!backup || !Files::Exists(bak)) return std::nullopt;
    auto b = ParseFile(bak);
    if (b && b->good()) {
      Log::Error(why + "; progress restored from " + bak);
      return b->save;
    }
    Log::Error(bak + " cannot be used either: " + (b ? b->problem : "cannot be read"));
    return std::nullopt;
  };

  if (!Files::Exists(path)) return fromBackup(path + " is missing");
  auto p = ParseFile(path);
  if (!p) {
    Log::Error(path + " cannot be read");
    return fromBackup(path + " cannot be read");
  }
  if (p->good()) return p->save;

  // An earlier damaged file keeps its name: this one takes the next number.
  const auto corrupt = Files::RenameAside(path, path + ".corrupt");
  if (corrupt) Log::Error(path + " " + p->problem + "; set aside as " + *corrupt);
  else Log::Error(path + " " + p->problem + "; it could not be set aside");
  if (auto b = fromBackup(path + " cannot be used")) return b;
  // The record was parsed before the rename, so it is usable whether or not the file could be
  // moved.
  if (p->object) {
    Log::Error("reading " + corrupt.value_or(path) + " with its wrongly typed keys as missing");
    return p->save;
  }
  return std::nullopt;
}

bool ProgressFile::Write(const std::string& path, const SaveObject& save, bool backup) {
  // Only the first write of a run takes the backup, so that the backup stays
  // the file this run started from, whatever the run writes after.
  static std::set<std::string> backedUp;
  // The insert comes first and marks the path even when no file exists yet, so a file created by
  // this run is never taken as its backup.
  if (backup && backedUp.insert(path).second && Files::Exists(path)) {
    auto old = Files::ReadAll(path);
    if (old && Parse(*old, path).good()) Files::WriteAtomic(path + ".bak", *old);
  }
  return Files::WriteAtomic(path, save.ToText());
}
