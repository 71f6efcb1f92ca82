#include "core/DocumentState.h"

DocumentState::DocumentState(QObject* parent) : QObject(parent) {}

void DocumentState::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged(m_path);
}

void DocumentState::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    const QString before = caption();
    m_title = title;
    emit titleChanged(m_title);
    if (caption() != before)
        emit captionChanged(caption());
}

void DocumentState::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(m_modified);
}

QString DocumentState::caption() const
{
    switch (m_named) {
    case Named::Program:
        return kStartCaption;
    case Named::NewList:
        return kNewListCaption;
    case Named::File:
        return kFileCaptionPrefix + m_title;
    }
    Q_UNREACHABLE();
}

void DocumentState::setNamed(Named named)
{
    if (named == m_named)
        return;
    const QString before = caption();
    m_named = named;
    if (caption() != before)
        emit captionChanged(caption());
}

void DocumentState::setFile(const QString& path, const QString& title)
{
    setPath(path);
    setTitle(title);
    setNamed(Named::File);
}

void DocumentState::beginNewList()
{
    setPath(QString());
    setNamed(Named::NewList);
}
