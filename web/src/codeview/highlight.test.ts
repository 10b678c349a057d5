import { describe, expect, it } from 'vitest';
import { cppLanguageInfo, highlightCpp, languageForAlias, registerCppGrammar } from './highlight';
import { keywordWords, literalWords, typeWords } from './cppWords';
import { tokenTree } from './tokenTree.testutil';

const tree = (code: string): string => tokenTree(highlightCpp(code));

// Each case: name, code, expected token tree.
function treeCases(cases: ReadonlyArray<readonly [string, string, string]>): void {
  it.each(cases)('%s', (_name, code, expected) => {
    expect(tree(code)).toBe(expected);
  });
}

describe('C++ grammar: lines the sketch generator writes', () => {
  treeCases([
    ['include line', '#include <SimpleFOC.h>', '«meta:#«keyword:include» «string:<SimpleFOC.h>»»'],
    ['setup head, brace left out', 'void setup() {', '«function:«type:void» «title:setup»«params:()» »{'],
    [
      'handler head with a parameter, body on the same line',
      'void doTarget(char* cmd) { command.motion(&motor, cmd); }',
      '«function:«type:void» «title:doTarget»«params:(«type:char»* cmd)» »{ command.«built_in:motion»(&motor, cmd); }',
    ],
    [
      'custom control head',
      'float customMotionControl(FOCMotor* motor){',
      '«function:«type:float» «title:customMotionControl»«params:(FOCMotor* motor)»»{',
    ],
    ['constructor call with a number', 'BLDCMotor motor = BLDCMotor(7);', 'BLDCMotor motor = «built_in:BLDCMotor»(«number:7»);'],
    [
      'NOT_SET and pin names stay plain',
      'BLDCDriver3PWM driver = BLDCDriver3PWM(9, NOT_SET, A0, 11);',
      'BLDCDriver3PWM driver = «built_in:BLDCDriver3PWM»(«number:9», NOT_SET, A0, «number:11»);',
    ],
    ['empty constructor parentheses', 'BLDCMotor motor = BLDCMotor();', 'BLDCMotor motor = «built_in:BLDCMotor»();'],
    ['method call', '    motor.init();', '    motor.«built_in:init»();'],
    ['method call with an address argument', 'motor.linkDriver(&driver);', 'motor.«built_in:linkDriver»(&driver);'],
    ['underscore call is not a call', '    _delay(1000);', '    _delay(«number:1000»);'],
    ['comment line', '    // initialize motor', '    «comment:// initialize motor»'],
    [
      'qualified value in an assignment',
      'motor.controller = MotionControlType::velocity;',
      'motor.controller = MotionControlType::velocity;',
    ],
    ['qualified call at statement start', 'SimpleFOCDebug::enable(NULL);', 'SimpleFOCDebug::«built_in:enable»(«literal:NULL»);'],
    ['character literal in an assignment', "motor.monitor_separator = '\\t';", "motor.monitor_separator = «string:'\\t'»;"],
    ['serial start', 'Serial.begin(115200);', 'Serial.«built_in:begin»(«number:115200»);'],
    ['string argument', 'command.add(\'M\', doMotor, "Motor");', 'command.«built_in:add»(«string:\'M\'», doMotor, «string:"Motor"»);'],
  ]);

  it('highlights a whole default sketch line by line without losing a character', () => {
    const sketch = '#include <SimpleFOC.h>\n\nvoid setup() {\n}\n\nvoid loop() {\n}';
    expect(tree(sketch)).toBe(
      '«meta:#«keyword:include» «string:<SimpleFOC.h>»»\n\n' +
        '«function:«type:void» «title:setup»«params:()» »{\n}\n\n' +
        '«function:«type:void» «title:loop»«params:()» »{\n}',
    );
  });
});

describe('C++ grammar: word classes', () => {
  treeCases([
    ['literals win over keywords', 'bool on = true;', '«type:bool» on = «literal:true»;'],
    ['false is a literal', 'x = false;', 'x = «literal:false»;'],
    ['return opens an expression and is looked up', 'return nullptr;', '«keyword:return» «literal:nullptr»;'],
    ['words ending in _t are types', 'uint8_t a; size_t n;', '«type:uint8_t» a; «type:size_t» n;'],
    ['vector alone is not coloured', 'vector v;', 'vector v;'],
    ['template arguments of a container', 'std::vector<int> v;', 'std::vector<«type:int»> v;'],
    ['sizeof followed by ( is a call', 'x = sizeof(int);', 'x = «built_in:sizeof»(«type:int»);'],
    ['if ( is no call', 'if (x) y();', '«keyword:if» (x) «built_in:y»();'],
    ['words beginning with for are no call either', 'format(x);', 'format(x);'],
    ['_Pragma is a built-in word', '_Pragma x', '«built_in:_Pragma» x'],
    ['class-name declaration', 'class Foo {', '«keyword:class» «title class_:Foo» {'],
    ['enum class declaration', 'enum class Mode {', '«keyword:enum class» «title class_:Mode» {'],
    ['const and static are types', 'static const int k = 1;', '«type:static» «type:const» «type:int» k = «number:1»;'],
  ]);

  it('keeps the word lists at their documented sizes', () => {
    expect([keywordWords.length, typeWords.length, literalWords.length]).toEqual([84, 16, 5]);
    expect(keywordWords).not.toContain('true');
  });
});

describe('C++ grammar: numbers', () => {
  treeCases([
    ['digit separators', "x = 1'000;", "x = «number:1'000»;"],
    ['hexadecimal with unsigned suffix', 'x = 0xFFu;', 'x = «number:0xFFu»;'],
    ['binary', 'x = 0b1010;', 'x = «number:0b1010»;'],
    ['float with exponent and suffix, sign included', 'x = -1.5e3f;', 'x = «number:-1.5e3f»;'],
    ['long long unsigned', 'x = 10ULL;', 'x = «number:10ULL»;'],
    ['leading-dot float', 'x = .5;', 'x = «number:.5»;'],
    ['digits inside a name are no number', 'x = A0 + pwm1;', 'x = A0 + pwm1;'],
  ]);
});

describe('C++ grammar: comments and preprocessor lines', () => {
  treeCases([
    ['doctag with its colon, spaces outside', '// TODO: fix', '«comment:// «doctag:TODO:» fix»'],
    ['block comment', '/* FIXME: a\nb */ x', '«comment:/* «doctag:FIXME:» a\nb */» x'],
    ['line comment continued by a backslash', '// a \\\nb\nc', '«comment:// a \\\nb»\nc'],
    ['define with a trailing comment, numbers unmarked', '#define LIMIT 5 // volts', '«meta:#«keyword:define» LIMIT 5 «comment:// volts»»'],
    ['quoted include', '#include "my.h"', '«meta:#«keyword:include» «string:"my.h"»»'],
    ['continued directive', '#define A \\\n  1\nx', '«meta:#«keyword:define» A \\\n  1»\nx'],
    // A compiler splices the lines also across blanks and a carriage return after the backslash.
    ['line comment continued across blanks', '// a \\ \t\nb\nc', '«comment:// a \\ \t\nb»\nc'],
    ['line comment continued across CR LF', '// a \\\r\nb\nc', '«comment:// a \\\r\nb»\nc'],
    ['line comment continued across a lone CR', '// a \\\rb\nc', '«comment:// a \\\rb»\nc'],
    ['directive continued across a form feed', '#define A \\\f\n  1\nx', '«meta:#«keyword:define» A \\\f\n  1»\nx'],
    ['a lone CR ends a line comment', '// a\rb', '«comment:// a»\rb'],
    ['a backslash before other text continues nothing', '// a \\ b\nc', '«comment:// a \\ b»\nc'],
    ['raw string with a delimiter', 'x = R"ab(q)"b)ab";', 'x = «string:R"ab(q)"b)ab"»;'],
  ]);
});

describe('C++ grammar: escaping and the plain fallback', () => {
  it('escapes the five HTML characters in tokens and in plain text', () => {
    expect(highlightCpp('x = a < b && c > d; // "q" \'r\'')).toBe(
      'x = a &lt; b &amp;&amp; c &gt; d; <span class="marq-comment">// &quot;q&quot; &#x27;r&#x27;</span>',
    );
  });

  it('never lets markup from the input through', () => {
    expect(highlightCpp('pin = <b onclick="x">;')).not.toMatch(/<b|onclick="/);
  });

  it.each([
    ['a lone double quote', 'BLDCMotor motor = BLDCMotor(7");\nvoid setup() {\n}'],
    ['"</" at the top level', 'a </ b;\nvoid loop() {\n}'],
    ['a second character in a character literal', "x = 'ab';"],
    ['a stray character in a function head', 'void f() + {'],
  ])('%s gives the whole text escaped without spans', (_name, code) => {
    const markup = highlightCpp(code);
    expect(markup).not.toContain('<span');
    expect(markup).toBe(
      code.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#x27;'),
    );
  });
});

describe('C++ grammar registration', () => {
  it('is registered as "cpp" with its display name and aliases, and can be registered again', () => {
    registerCppGrammar();
    expect(cppLanguageInfo()).toEqual({ name: 'C++', aliases: ['cc', 'c++', 'h++', 'hpp', 'hh', 'hxx', 'cxx'] });
    for (const alias of ['cc', 'c++', 'h++', 'hpp', 'hh', 'hxx', 'cxx']) expect(languageForAlias(alias)).toBe('C++');
    expect(tree('int x;')).toBe('«type:int» x;');
  });
});
