/*
 * Works out resident memory from the page counts the kernel publishes for the process.
 */
#include "ResidentMemory.h"

#include <QFile>
#include <QList>
#include <unistd.h>

long ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // Field 1 counts resident pages: 500 of 4096 bytes give 2048000.
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : -1;
}
