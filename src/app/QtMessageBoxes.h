/*
 * Qt implementation of MessageBoxes; its question and error boxes open over m_parent, which
 * setParent can replace later.
 */
#pragma once

#include "core/MessageBoxes.h"

class QWidget;

class QtMessageBoxes : public MessageBoxes
{
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    Answer question(const QString& text, Answer dismissed) override;
    void error(const QString& text) override;

private:
    QWidget* m_parent;
};
