#pragma once
// Between the document's bytes and the window's text.

#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

// Bytes from the document, decoded as UTF-8; what is not valid UTF-8 shows as
// replacement characters. The bytes themselves are never changed.
QString displayText(std::string_view bytes);

// File names, in the file system's encoding.
QString displayPath(const std::filesystem::path& path);
std::filesystem::path toPath(const QString& name);
