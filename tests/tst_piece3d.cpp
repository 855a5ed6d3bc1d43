#include <QtTest>
class TestPiece3D : public QObject { Q_OBJECT };
QTEST_MAIN(TestPiece3D)
#include "tst_piece3d.moc"
