// qt-fetch-loop URL-FILE JOBS: fetches every URL of the file (one a line) with
// Qt Network, JOBS at a time, and only counts the bytes: the floor that
// bench-check sets trellis-cli check against.

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: qt-fetch-loop URL-FILE JOBS\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    std::vector<std::string> urls;
    std::ifstream in(argv[1]);
    for (std::string line; std::getline(in, line);)
        urls.push_back(line);
    const std::size_t jobs = std::stoul(argv[2]);

    QNetworkAccessManager network;
    std::size_t next = 0, running = 0;
    qint64 bytes = 0;
    std::function<void()> startMore = [&] {
        while (running < jobs && next < urls.size()) {
            QNetworkReply* reply = network.get(QNetworkRequest(QUrl(QString::fromStdString(urls[next++]))));
            ++running;
            QObject::connect(reply, &QNetworkReply::readyRead, [&bytes, reply] { bytes += reply->readAll().size(); });
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                bytes += reply->readAll().size();
                reply->deleteLater();
                --running;
                startMore();
                if (running == 0)
                    app.quit();
            });
        }
    };
    startMore();
    if (running > 0)
        app.exec();
    std::printf("%lld bytes\n", static_cast<long long>(bytes));
    return 0;
}
