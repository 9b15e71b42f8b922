#pragma once
// Deterministic browser-like Netscape bookmark files for the benchmarks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

enum class Shape { Nested, Flat };

// Writes a file of `links` bookmarks to path, lines as browsers write them (dates,
// icons as data URIs of 500 bytes on a quarter of the links, descriptions, entities, UTF-8
// titles): Nested spreads them over folders up to four levels deep, Flat puts
// them all in one folder. The same arguments always give the same bytes.
void generateBookmarks(const std::filesystem::path& path, std::size_t links, Shape shape,
                       std::uint64_t seed = 20261212);

// The file for (links, shape) in dir, generated when it is not there yet.
std::filesystem::path bookmarkFile(const std::filesystem::path& dir, std::size_t links, Shape shape);
