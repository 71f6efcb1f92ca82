/*
 * A sequential QIODevice for tests that serves its content on reads and collects writes in
 * written, each cut off at one byte limit, past which calls return -1 with an error string.
 */
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstring>

// A device that accepts or serves a fixed number of bytes and then fails, like a full disk or a broken medium.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 limit, const QByteArray& content = QByteArray()) : m_limit(limit), m_content(content)
    {
    }

    bool isSequential() const override { return true; }

    QByteArray written;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        // Bytes still servable: with limit 4 and 10 bytes of content, reads give 4, then fail;
        // with content no longer than the limit, the end reads as 0.
        const qint64 left = qMin(m_limit, qint64(m_content.size())) - m_served;
        if (left <= 0)
            return m_served < m_content.size() ? fail() : 0;
        const qint64 n = qMin(left, maxSize);
        memcpy(data, m_content.constData() + m_served, size_t(n));
        m_served += n;
        return n;
    }

    qint64 writeData(const char* data, qint64 maxSize) override
    {
        // Writes may be partial: with limit 5, an 8-byte write keeps 5 and returns 5, and the next
        // write fails.
        const qint64 n = qMin(m_limit - qint64(written.size()), maxSize);
        if (n <= 0)
            return fail();
        written.append(data, qsizetype(n));
        return n;
    }

private:
    qint64 fail()
    {
        setErrorString(QStringLiteral("Auf dem Datenträger ist kein Platz mehr."));
        return -1;
    }

    qint64 m_limit;
    QByteArray m_content;
    qint64 m_served = 0;
};
