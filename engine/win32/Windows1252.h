// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the Orthon developers
// Windows-1252 on Windows, where Qt is built without ICU and so has no converter by that
// name: the system's own code page 1252, behind the part of QStringEncoder's and
// QStringDecoder's interface the score files and the summary use.
#pragma once
#ifdef _WIN32

#include <QByteArray>
#include <QString>

namespace Windows1252 {

class Encodeur {
public:
    Encodeur() = default;
    explicit Encodeur(const char*) {} // the one code page
    // The bytes of `texte`; what the code page lacks is written "?" and sets the error.
    QByteArray encode(const QString& texte);
    QByteArray operator()(const QString& texte) { return encode(texte); }
    bool hasError() const { return erreur_; }
    void resetState() { erreur_ = false; }

private:
    bool erreur_ = false;
};

class Decodeur {
public:
    Decodeur() = default;
    explicit Decodeur(const char*) {}
    // Every byte has a character (the five the code page leaves undefined stand for the
    // C1 controls of the same numbers, as the system maps them).
    QString decode(const QByteArray& octets);
    QString operator()(const QByteArray& octets) { return decode(octets); }
    bool hasError() const { return false; }
    bool isValid() const { return true; }
    void resetState() {}
};

} // namespace Windows1252

#endif // _WIN32
