#pragma once
// Reads a pool list of tools/content (the entries a battle's ObjectPooler
// starts with) for tests that build the pooler in code. Compiled once here,
// so that the fixtures that use it keep the JSON library out of every test.
#include <string>
#include <vector>

#include "battle/ObjectPooler.h"

std::vector<ObjectPooler::Pool> ReadPoolList(const std::string& path);
