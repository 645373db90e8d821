#pragma once

class MainForm;

// The page-building procedures of the practice tabs, which the dispatch lists
// call. Each opens the page of the selected exercise type when the type is
// one of its tab's, and does nothing for any other text (a category, a name
// no type has).
void myframe0(MainForm& form);  // 加减乘除: whole numbers, page 0
void myframe1(MainForm& form);  // 时间换算: clock faces, time and money, pages 1 to 3
void myframe14(MainForm& form); // 小数运算: decimals, page 4
void myframe15(MainForm& form); // 找规律: number patterns and number sense, pages 5 and 6
void myframe16(MainForm& form); // 四则运算: chained and mixed operations, equations, page 2
void myframe17(MainForm& form); // 比例与分数: fractions, proportions, fractions to decimals, pages 7, 8 and 2
void myframe18(MainForm& form); // 倍数与约数: divisors, multiples, factors, interest, numbers in words, pages 0 and 8
