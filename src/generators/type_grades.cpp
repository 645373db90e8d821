/*
 * Builds the twelve half-year grade names and one grade row per exercise type, each once on first
 * call and kept for the program's run. The rows copy ExerciseTypes::all() in the same order, so a
 * type's position there is also its row's position here.
 */
#include "type_grades.h"

#include "type_table.h"


const QStringList& gradeHalfYears()
{
    static const QStringList grades = [] {
        QStringList all;
        for (const QChar grade : QStringLiteral("一二三四五六"))
            for (const QChar half : QStringLiteral("上下"))
                all.append(grade + QStringLiteral("年级") + half);
        return all;
    }();
    return grades;
}

namespace TypeGrades {

const std::vector<TypeGrade>& all()
{
    static const std::vector<TypeGrade> grades = [] {
        std::vector<TypeGrade> made;
        for (const ExerciseType& type : ExerciseTypes::all())
            made.push_back({type.tab, type.name, type.grade, type.paceSeconds});
        return made;
    }();
    return grades;
}

const TypeGrade* find(int tab, const QString& exerciseType)
{
    const ExerciseType* type = ExerciseTypes::find(tab, exerciseType);
    // Pointer difference gives the type's index: the third type in ExerciseTypes::all() maps to
    // all()[2].
    return type ? &all()[std::size_t(type - ExerciseTypes::all().data())] : nullptr;
}

int gradeIndex(const QString& grade)
{
    return int(gradeHalfYears().indexOf(grade));
}

QString shortMark(const QString& grade)
{
    // "五年级下": the grade's numeral and the half-year, as teachers write it in the margin.
    return gradeIndex(grade) < 0 ? QString() : grade.left(1) + grade.right(1);
}

} // namespace TypeGrades
