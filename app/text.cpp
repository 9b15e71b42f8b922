/*
 * Converts between std::string bytes and QString: document text is decoded as UTF-8, and paths go
 * through Qt's file-name encoding.
 */
#include "text.h"

#include <QFile>

QString displayText(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

QString displayPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path toPath(const QString& name)
{
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}
